#pragma once
// A sandbox store for testing the purchase flow by hand (--sandbox-store): a sheet that lists the
// catalogue (title and price of each product) with Buy for the product asked for, and Cancel. No
// payment is ever taken; Buy completes the purchase, Cancel fails it with UserCancelled. Never the
// default: a player would take it for a real payment.
#include <vector>

#include "platform/services/purchase_service.h"
#include "platform/services/service_ui.h"

namespace platform {

class SandboxStore final : public PurchaseService {
 public:
  explicit SandboxStore(std::vector<Product> catalogue) : catalogue_(std::move(catalogue)) {}
  const std::vector<Product>& Catalogue() const override { return catalogue_; }
  void Purchase(const std::string& productId, Succeeded onSucceeded, Failed onFailed) override;

  GameObject* sheet() const { return sheets_.sheet(); }

 private:
  std::vector<Product> catalogue_;
  service_ui::SheetHost sheets_{"Store Overlay", 1000};
};

}  // namespace platform
