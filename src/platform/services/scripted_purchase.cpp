/*
 * Keeps purchases of known products in pending_ until Succeed or Fail takes the oldest and posts
 * its callback.
 */
#include "platform/services/scripted_purchase.h"

#include "platform/services/main_thread.h"

namespace platform {

void ScriptedPurchase::Purchase(const std::string& productId, Succeeded onSucceeded, Failed onFailed) {
  requested.push_back(productId);
  const Product* p = Find(productId);
  if (!p) {
    // The callback needs a Product, so one is made with the id alone. This failure is posted
    // without waiting for the script and never enters pending_.
    Product unknown{productId, "", ""};
    PostToMainThread([unknown, onFailed] {
      if (onFailed) onFailed(unknown, PurchaseFailureReason::ProductUnavailable);
    });
    return;
  }
  // The product is copied, so later changes to catalogue do not affect a waiting purchase.
  pending_.push_back({*p, std::move(onSucceeded), std::move(onFailed)});
}

bool ScriptedPurchase::Succeed() {
  if (pending_.empty()) return false;
  Pending p = std::move(pending_.front());
  pending_.erase(pending_.begin());
  PostToMainThread([p] {
    if (p.onSucceeded) p.onSucceeded(p.product);
  });
  return true;
}

bool ScriptedPurchase::Fail(PurchaseFailureReason reason) {
  if (pending_.empty()) return false;
  Pending p = std::move(pending_.front());
  pending_.erase(pending_.begin());
  PostToMainThread([p, reason] {
    if (p.onFailed) p.onFailed(p.product, reason);
  });
  return true;
}

}  // namespace platform
