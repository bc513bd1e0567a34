/*
 * Turns a purchase request into a sheet listing the catalogue, and sends every result, bought,
 * cancelled or unknown id, through PostToMainThread so that no callback runs inside Purchase or a
 * button press.
 */
#include "platform/services/sandbox_store.h"

#include "platform/services/main_thread.h"

namespace platform {

void SandboxStore::Purchase(const std::string& productId, Succeeded onSucceeded, Failed onFailed) {
  auto fail = [onFailed](Product p, PurchaseFailureReason reason) {
    PostToMainThread([onFailed, p = std::move(p), reason] {
      if (onFailed) onFailed(p, reason);
    });
  };
  const Product* wanted = Find(productId);
  if (!wanted) {
    Debug::LogError("Store: no product \"" + productId + "\" in the catalogue");
    fail(Product{productId, "", ""}, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  // Copied because the callbacks use it after this call has returned, without relying on the
  // pointer from Find.
  Product product = *wanted;
  service_ui::SheetSpec layout;
  layout.name = "Store Sheet";
  layout.title = "Store";
  layout.note = "Sandbox: no payment is taken";
  layout.body = {"Pick up the gold pack to keep the fight going."};
  for (const Product& p : catalogue_) {
    bool isWanted = p.id == productId;
    service_ui::SheetButton buy{"Buy", UiStyle::positive, nullptr, isWanted};
    if (isWanted)
      buy.onClick = [onSucceeded, product] {
        PostToMainThread([onSucceeded, product] {
          if (onSucceeded) onSucceeded(product);
        });
      };
    layout.rows.push_back({p.title, p.priceText, buy});
  }
  auto cancel = [fail, product] { fail(product, PurchaseFailureReason::UserCancelled); };
  layout.buttons = {{"Cancel", UiStyle::row, cancel}};
  // Cancel doubles as the dismiss action: a second Purchase while this sheet is up replaces it and
  // reports UserCancelled for the first.
  sheets_.Open(std::move(layout), cancel);
}

}  // namespace platform
