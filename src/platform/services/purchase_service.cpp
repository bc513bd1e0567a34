/*
 * Turns failure reasons into printable names and looks up products by id for the classes derived
 * from PurchaseService.
 */
#include "platform/services/purchase_service.h"

namespace platform {

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: break;
  }
  return "Unknown";
}

// A linear scan, so the first of two products with the same id wins. The result points into the
// vector that Catalogue() returns and dangles once that vector reallocates; copy the product to
// keep it.
const Product* PurchaseService::Find(const std::string& productId) const {
  for (const Product& p : Catalogue())
    if (p.id == productId) return &p;
  return nullptr;
}

}  // namespace platform
