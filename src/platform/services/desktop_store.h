#pragma once
// The store at a desktop: a sandbox sheet that lists the catalogue (title and price of each
// product) with Buy for the product asked for, and Cancel. No payment is ever taken; Buy
// completes the purchase, Cancel fails it with UserCancelled.
#include <vector>

#include "platform/services/purchase_service.h"
#include "platform/services/service_ui.h"

namespace platform {

class DesktopStore final : public PurchaseService {
 public:
  explicit DesktopStore(std::vector<Product> catalogue) : catalogue_(std::move(catalogue)) {}
  const std::vector<Product>& Catalogue() const override { return catalogue_; }
  void Purchase(const std::string& productId, Succeeded onSucceeded, Failed onFailed) override;

  GameObject* sheet() const { return sheets_.sheet(); }

 private:
  std::vector<Product> catalogue_;
  service_ui::SheetHost sheets_{"Store Overlay", 1000};
};

}  // namespace platform
