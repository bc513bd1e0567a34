#pragma once
// The store of this version on a desktop and in a browser: there is no payment provider, so every
// purchase fails at once with PurchasingUnavailable and the game tells the player that purchases
// are not available here. The catalogue is still listed for what reads it.
#include <vector>

#include "platform/services/purchase_service.h"

namespace platform {

class DesktopStore final : public PurchaseService {
 public:
  explicit DesktopStore(std::vector<Product> catalogue) : catalogue_(std::move(catalogue)) {}
  const std::vector<Product>& Catalogue() const override { return catalogue_; }
  void Purchase(const std::string& productId, Succeeded onSucceeded, Failed onFailed) override;

 private:
  std::vector<Product> catalogue_;
};

}  // namespace platform
