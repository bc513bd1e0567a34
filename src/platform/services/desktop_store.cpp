/*
 * Turns every purchase request into a failure that is posted to the main thread rather than
 * reported from inside Purchase.
 */
#include "platform/services/desktop_store.h"

#include "platform/core/log.h"
#include "platform/services/main_thread.h"

namespace platform {

void DesktopStore::Purchase(const std::string& productId, Succeeded, Failed onFailed) {
  Debug::Log("Store: purchases are not available in this version (asked for \"" + productId + "\")");
  const Product* wanted = Find(productId);
  // An unknown identifier still yields a Product carrying it, so the failure callback can tell
  // what was asked for.
  Product product = wanted ? *wanted : Product{productId, "", ""};
  PostToMainThread([onFailed, product] {
    if (onFailed) onFailed(product, PurchaseFailureReason::PurchasingUnavailable);
  });
}

}  // namespace platform
