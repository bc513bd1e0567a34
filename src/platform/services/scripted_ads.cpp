/*
 * Plays the part of an ad network under a test's control. ScriptedAds gives each ad to the caller
 * and keeps only a raw pointer to the latest of each kind, which the ad's destructor clears.
 * Outcomes such as CompleteLoad or Earn change nothing at once: they go through PostTo, which acts
 * on the ad only if it is still the one in its owner's slot.
 */
#include "platform/services/scripted_ads.h"

#include "platform/core/object.h"
#include "platform/services/main_thread.h"

namespace platform {

ScriptedBannerView::~ScriptedBannerView() {
  // A newer banner may have taken the slot, so it is cleared only while it still names this one.
  if (owner_ && owner_->banner == this) owner_->banner = nullptr;
}
ScriptedInterstitialAd::~ScriptedInterstitialAd() {
  if (owner_ && owner_->interstitial == this) owner_->interstitial = nullptr;
}
ScriptedRewardedAd::~ScriptedRewardedAd() {
  if (owner_ && owner_->rewarded == this) owner_->rewarded = nullptr;
}

ScriptedAds::~ScriptedAds() {
  // The caller owns the ads and may keep them longer; a null owner_ makes their destructors and
  // autoFill check skip the owner.
  if (banner) banner->owner_ = nullptr;
  if (interstitial) interstitial->owner_ = nullptr;
  if (rewarded) rewarded->owner_ = nullptr;
}

void ScriptedAds::Initialize(std::function<void()> onComplete) {
  ++initializeCalls;
  // An empty callback is dropped here, since calling an empty std::function throws.
  if (onComplete) PostToMainThread(std::move(onComplete));
}

std::unique_ptr<BannerView> ScriptedAds::CreateBannerView(const std::string& adUnitId, AdSize, AdPosition) {
  auto b = std::make_unique<ScriptedBannerView>(*this, adUnitId);
  banner = b.get();
  return b;
}

std::unique_ptr<InterstitialAd> ScriptedAds::CreateInterstitial(const std::string& adUnitId) {
  auto i = std::make_unique<ScriptedInterstitialAd>(*this, adUnitId);
  // An older interstitial that is still alive loses the slot, and work posted for it is skipped
  // from then on.
  interstitial = i.get();
  return i;
}

std::unique_ptr<RewardedAd> ScriptedAds::CreateRewardedAd(const std::string& adUnitId) {
  auto r = std::make_unique<ScriptedRewardedAd>(*this, adUnitId);
  rewarded = r.get();
  return r;
}

// Posted work finds the ad through its owner, so an ad destroyed meanwhile is skipped.
namespace {
template <class Ad, class Fn>
void PostTo(ScriptedAds* owner, Ad* ad, Ad* ScriptedAds::*slot, Fn fn) {
  // The slot is read at delivery and compared by address before the ad is dereferenced. A null
  // owner makes the work do nothing.
  PostToMainThread([owner, ad, slot, fn = std::move(fn)] {
    if (owner && owner->*slot == ad) fn(*ad);
  });
}
}  // namespace

void ScriptedInterstitialAd::LoadAd(const AdRequest&) {
  ++loadRequests;
  loaded = false;
  if (owner_ && owner_->autoFill) CompleteLoad();
}
void ScriptedInterstitialAd::Show() {
  ++shows;
  loaded = false;
}
void ScriptedInterstitialAd::CompleteLoad() {
  PostTo(owner_, this, &ScriptedAds::interstitial, [](ScriptedInterstitialAd& ad) { ad.loaded = true; });
}

void ScriptedRewardedAd::LoadAd(const AdRequest&) {
  ++loadRequests;
  loaded = false;
  if (owner_ && owner_->autoFill) CompleteLoad();
}
void ScriptedRewardedAd::Show() {
  ++shows;
  loaded = false;
  // Set at once, while OnAdOpening waits for delivery; FailShow, Earn and CloseEarly clear it when
  // they are delivered.
  showing = true;
  PostTo(owner_, this, &ScriptedAds::rewarded, [](ScriptedRewardedAd& ad) { ad.OnAdOpening(); });
}
void ScriptedRewardedAd::CompleteLoad() {
  PostTo(owner_, this, &ScriptedAds::rewarded, [](ScriptedRewardedAd& ad) {
    // The flag is set before the event, so a handler that checks IsLoaded finds the ad ready.
    ad.loaded = true;
    ad.OnAdLoaded();
  });
}
void ScriptedRewardedAd::FailLoad(std::string error) {
  PostTo(owner_, this, &ScriptedAds::rewarded, [error](ScriptedRewardedAd& ad) { ad.OnAdFailedToLoad(error); });
}
void ScriptedRewardedAd::FailShow(std::string message) {
  PostTo(owner_, this, &ScriptedAds::rewarded, [message](ScriptedRewardedAd& ad) {
    ad.showing = false;
    ad.OnAdFailedToShow(message);
  });
}
void ScriptedRewardedAd::Earn(double amount, std::string type) {
  PostTo(owner_, this, &ScriptedAds::rewarded, [amount, type](ScriptedRewardedAd& ad) {
    // The reward comes before the close, so a handler of OnAdClosed can already tell whether it
    // was earned.
    ad.OnUserEarnedReward(Reward{amount, type});
    ad.showing = false;
    ad.OnAdClosed();
  });
}
void ScriptedRewardedAd::CloseEarly() {
  PostTo(owner_, this, &ScriptedAds::rewarded, [](ScriptedRewardedAd& ad) {
    ad.showing = false;
    ad.OnAdClosed();
  });
}

}  // namespace platform
