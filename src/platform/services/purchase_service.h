#pragma once
// The store's purchase service as the game sees it: a catalogue of products and a purchase that
// succeeds or fails with a named reason, reported on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Product {
  std::string id;
  std::string title;
  std::string priceText;  // as the store prints it, currency included
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

// The reason's name, as the game prints it ("UserCancelled").
const char* ToString(PurchaseFailureReason reason);

class PurchaseService {
 public:
  using Succeeded = std::function<void(const Product&)>;
  using Failed = std::function<void(const Product&, PurchaseFailureReason)>;

  virtual ~PurchaseService() = default;
  virtual const std::vector<Product>& Catalogue() const = 0;
  // An id that is not in the catalogue fails with ProductUnavailable.
  virtual void Purchase(const std::string& productId, Succeeded onSucceeded, Failed onFailed) = 0;

 protected:
  const Product* Find(const std::string& productId) const;
};

}  // namespace platform
