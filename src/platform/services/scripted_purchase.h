#pragma once
// A purchase service that tests script: a purchase waits until the test lets it succeed or fail.
#include <string>
#include <vector>

#include "platform/services/purchase_service.h"

namespace platform {

class ScriptedPurchase final : public PurchaseService {
 public:
  const std::vector<Product>& Catalogue() const override { return catalogue; }
  void Purchase(const std::string& productId, Succeeded onSucceeded, Failed onFailed) override;

  // Settles the oldest waiting purchase, delivered in the next async phase; false when none waits.
  bool Succeed();
  bool Fail(PurchaseFailureReason reason);

  std::vector<Product> catalogue;
  std::vector<std::string> requested;  // product ids, in order

 private:
  struct Pending {
    Product product;
    Succeeded onSucceeded;
    Failed onFailed;
  };
  std::vector<Pending> pending_;
};

}  // namespace platform
