// The screen controller's free-coins, rate-us and purchase operations: what each way of earning
// coins grants, the share cool-down, and the rate-us panel's store link.
#include <cmath>
#include "screens/Lang.h"
#include <cstdint>

#include "board/GameConfig.h"
#include "board/Utils.h"
#include "platform/device/application.h"
#include "platform/device/clipboard.h"
#include "platform/device/date_time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/link_launcher.h"
#include "platform/services/services.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/AdManager.h"
#include "skills/FacebookUtils.h"
#include "skills/ShopHud.h"

namespace Corvane::Volleyra {

using platform::DateTime;
using platform::PlayerPrefs;
using platform::TimeSpan;

namespace {

void Toast2(const std::string& message) {
  if (Toast::instance) Toast::instance->ShowMessage(message, 2);
}

void SetLabel(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->SetText(text);
}

void ShowPanel(const platform::Ref<platform::RectTransform>& panel, bool shown) {
  if (panel) panel->gameObject()->SetActive(shown);
}

// A stored time stamp; text that does not parse is the oldest time, so its wait has passed.
DateTime Stamp(const char* key) { return DateTime::FromTicksText(PlayerPrefs::GetString(key, "0")); }
// Every launch stamps the rating time before anything reads it, so the copy on disk is never read
// back: it goes out with the next save instead of writing the file at every launch.
void StampNow(const char* key) { PlayerPrefs::SetStringWithNextSave(key, DateTime::Now().TicksText()); }

const GameConfig* Config() { return GameConfig::instance.get(); }

// What went wrong, in the player's words (the service's reason names are for the log).
std::string FailureText(platform::PurchaseFailureReason reason) {
  using R = platform::PurchaseFailureReason;
  switch (reason) {
    case R::UserCancelled: return Lang::PurchaseCancelled();
    case R::ExistingPurchasePending: return Lang::PurchasePending();
    case R::ProductUnavailable: return Lang::PurchaseNoProduct();
    case R::PaymentDeclined: return Lang::PurchaseDeclined();
    case R::PurchasingUnavailable:
    case R::SignatureInvalid:
    case R::DuplicateTransaction:
    case R::Unknown: break;
  }
  return Lang::PurchaseError();
}

}  // namespace

void UIManager::StartRewards() {
  if (AdManager* ads = AdManager::singleton.get()) {
    ads->RewardedSuccess.Subscribe(this, &UIManager::OnRewardVideoSucceeded);
    ads->RewardedFail.Subscribe(this, &UIManager::OnRewardVideoFailed);
    ads->RewardedNotAvailable.Subscribe(this, &UIManager::OnRewardVideoNotAvailable);
  }
}

void UIManager::OnShowRewardVideo() {
  if (AdManager* ads = AdManager::singleton.get()) ads->PlayRewarded();
}

void UIManager::OnRewardVideoSucceeded() {
  int amount = Config() ? Config()->rewardedVideoAmount : 0;
  Utils::AddCoins(amount);
  int balance = Utils::GetCoins();
  SetLabel(rewardCoin, Lang::GoldText(balance));
  SetHudCoin(balance);
  if (::ShopHud* shop = ShopHud.get()) shop->LoadPrice();
  Toast2(Lang::Format(Lang::VideoReward(), amount));
}

void UIManager::OnRewardVideoFailed() { Toast2(Lang::AdsFailed()); }

void UIManager::OnRewardVideoNotAvailable() { Toast2(Lang::NoAds()); }

void UIManager::OnShareButton() {
  DateTime allowedAt = Stamp(PrefKeys::FBInviteTime).AddHours(6);
  DateTime now = DateTime::Now();
  if (allowedAt < now) {
    if (FacebookUtils* social = FacebookUtils::Instantiate.get()) social->FBShare();
    return;
  }
  // Whole minutes, rounded up: 90.2 minutes to wait reads 91.
  auto minutes = static_cast<std::int64_t>(std::ceil((allowedAt - now).TotalMinutes()));
  Toast2(Lang::Format(Lang::ShareWait(), minutes));
}

void UIManager::showRateUs(bool isShow) {
  ShowPanel(rateUsPanel, isShow);
  if (!isShow) StampNow(PrefKeys::SHOW_RATED_TIME);
}

void UIManager::RateUs() {
  const std::string link = "market://details?id=" + (Config() ? Config()->PackageName : std::string());
  // Without a browser to open, the player still gets the store page: on the clipboard, and told so.
  platform::OpenLink(link, [link](bool opened) {
    if (opened) return;
    auto argv = platform::Application::BuildOpenUrlCommand(link);
    platform::Clipboard::SetText(argv ? argv->back() : link);
    Toast2(Lang::RateNoBrowser());
  });
  PlayerPrefs::SetInt(PrefKeys::ISRATED, 1);
  showRateUs(false);
}

void UIManager::OnPurchaseButton() {
  platform::Ref<UIManager> self(this);
  platform::Services::Current().Purchase().Purchase(
      goldPackProductId,
      [self](const platform::Product& p) {
        if (UIManager* ui = self.get()) ui->OnPurchaseSucceeded(p);
      },
      [self](const platform::Product& p, platform::PurchaseFailureReason r) {
        if (UIManager* ui = self.get()) ui->OnPurchaseFailed(p, r);
      });
}

void UIManager::OnPurchaseSucceeded(const platform::Product&) {
  int amount = Config() ? Config()->paymentRewardAmount : 0;
  Utils::AddCoins(amount);
  int balance = Utils::GetCoins();
  SetHudCoin(balance);
  SetLabel(rewardCoin, Lang::GoldText(balance));
  if (::ShopHud* shop = ShopHud.get()) shop->LoadPrice();
  Toast2(Lang::Format(Lang::PurchaseSucceeded(), amount));
}

void UIManager::OnPurchaseFailed(const platform::Product&, platform::PurchaseFailureReason reason) {
  // A version without a store says so plainly; any other failure names its reason.
  if (reason == platform::PurchaseFailureReason::PurchasingUnavailable)
    Toast2(Lang::PurchaseUnavailable());
  else
    Toast2(Lang::Format(Lang::PurchaseFailed(), FailureText(reason)));
}

bool UIManager::isRewardShown() const { return reward && reward->gameObject()->activeSelf(); }
bool UIManager::isRateUsShown() const { return rateUsPanel && rateUsPanel->gameObject()->activeSelf(); }

}  // namespace Corvane::Volleyra
