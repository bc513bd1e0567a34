// The screen controller's shop operations: show and hide the shop over whatever screen is up.
#include "board/Player.h"
#include "platform/prefs/player_prefs.h"
#include "board/Utils.h"
#include "screens/UIManager.h"
#include "skills/AdManager.h"
#include "skills/ShopHud.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace Corvane::Volleyra {

platform::Async UIManager::DisplayShop(bool isShow) { return showShop(isShow, false); }

platform::Async UIManager::DisplayShopWithOutTurorial(bool isShow) { return showShop(isShow, true); }

bool UIManager::isShopShown() const { return ShopHud && ShopHud->gameObject()->activeSelf(); }

bool UIManager::bannerPanelShown() const {
  for (const RectRef& panel : {pausePanel, gameOver, win})
    if (panel && panel->gameObject()->activeSelf()) return true;
  return false;
}

platform::Async UIManager::showShop(bool isShow, bool fromSkillBar) {
  ::ShopHud* shop = ShopHud.get();
  // Shown first: a hidden list has no laid-out length to scroll along. Showing also refreshes
  // prices and labels (the shop does it when it comes up).
  if (shop) shop->gameObject()->SetActive(isShow);
  // The banner comes with it and goes with it, unless the panel left under it (pause, game over,
  // win) keeps one; its strip is laid out before the list is scrolled.
  if (AdManager* ads = AdManager::singleton.get()) ads->ShowBanner(isShow || bannerPanelShown());
  if (platform::ScrollRect* list = shop ? shop->ScrollRectItems.get() : nullptr; list && isShow) {
    if (platform::RectTransform* content = list->content.get())
      platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    list->StopMovement();
    list->SetNormalizedPosition({0, fromSkillBar ? 0.0f : 1.0f});
  }
  if (isShow && !fromSkillBar) {
    platform::PlayerPrefs::SetInt(PrefKeys::OPENED_SHOP, 1);
    if (shop) shop->CheckRecommenedTutorial();
  }

  Player* launcher = Player::Instantiate.get();
  if (!launcher) co_return;
  if (isShow) {
    ++shopShowCount_;
    // Only a launcher that was aiming gets its finger back; one that was off the input (between
    // turns, on the title card or the game-over panel) stays off.
    if (launcher->isSubscribed()) shopTookLauncher_ = true;
    launcher->IsCannotSubc = true;
    launcher->UnsubscribeToInputManager();
    co_return;
  }
  const int showCount = shopShowCount_;
  platform::Ref<UIManager> self(this);
  co_await platform::Delay(500);
  if (!self || self->shopShowCount_ != showCount || self->isShopShown()) co_return;  // opened again meanwhile
  Player* after = Player::Instantiate.get();
  if (!after) co_return;
  after->IsCannotSubc = false;
  if (self->shopTookLauncher_) after->SubscribeToInputManager();
  self->shopTookLauncher_ = false;
}

}  // namespace Corvane::Volleyra
