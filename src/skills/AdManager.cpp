/*
 * Creates the banner, rewarded and interstitial ads and shows them on request. Waking settles
 * which unit ids are used, and starting builds the ad objects from them, so that order matters. A
 * full-screen ad is shown only if it is already loaded; otherwise the call begins a load that a
 * later call can use. Results of the rewarded ad come back through handlers, which pass them on as
 * the three public events.
 */
#include "skills/AdManager.h"

#include <sstream>

#include "platform/services/services.h"

using platform::Debug;

void AdManager::Awake() {
  singleton = this;
  // Only listeners added at run time hear the outcomes.
  RewardedSuccess.Clear();
  RewardedFail.Clear();
  RewardedNotAvailable.Clear();
  // The ids are picked only here, so the test flag and the id settings must be filled in before
  // this runs.
  if (IsTestMode) {
    _bannerBottomId = BannerBottomId_TEST;
    _rewardedId = RewardedId_TEST;
    _interstitialId = Interstitial_TEST;
  } else {
    _bannerBottomId = BannerBottomId_Android;
    _rewardedId = RewardedId_Android;
    _interstitialId = Interstitial_Android;
  }
  platform::Services::Current().Ads().Initialize([] {});
}

void AdManager::Start() {
  RequestBanner();
  RequestReward();
  RequestInterstitial();
}

// Only creates the view; its content is requested by ShowBanner, through LoadBanner.
void AdManager::RequestBanner() {
  bannerViewBottom = platform::Services::Current().Ads().CreateBannerView(_bannerBottomId, platform::AdSize::Banner(),
                                                                          platform::AdPosition::Bottom);
}

void AdManager::RequestReward() {
  rewardedAd = platform::Services::Current().Ads().CreateRewardedAd(_rewardedId);
  // The handlers are attached before the load begins, so an outcome reported during the load call
  // is not missed.
  rewardedAd->OnAdLoaded.Subscribe(this, &AdManager::HandleRewardedAdLoaded);
  rewardedAd->OnAdFailedToLoad.Subscribe(this, &AdManager::HandleRewardedAdFailedToLoad);
  rewardedAd->OnAdOpening.Subscribe(this, &AdManager::HandleRewardedAdOpening);
  rewardedAd->OnAdFailedToShow.Subscribe(this, &AdManager::HandleRewardedAdFailedToShow);
  rewardedAd->OnUserEarnedReward.Subscribe(this, &AdManager::HandleUserEarnedReward);
  rewardedAd->OnAdClosed.Subscribe(this, &AdManager::HandleRewardedAdClosed);
  LoadReward();
}

void AdManager::RequestInterstitial() {
  interstitial = platform::Services::Current().Ads().CreateInterstitial(_interstitialId);
  LoadInterstitial();
}

void AdManager::LoadBanner() {
  if (bannerViewBottom) bannerViewBottom->LoadAd(platform::AdRequest::Default());
}

void AdManager::LoadReward() {
  if (!rewardedAd) return;
  // An ad that is still loaded is released first, then the same object is asked for a new one.
  if (rewardedAd->IsLoaded()) rewardedAd->Destroy();
  rewardedAd->LoadAd(platform::AdRequest::Default());
}

void AdManager::LoadInterstitial() {
  if (!interstitial) return;
  if (interstitial->IsLoaded()) interstitial->Destroy();
  interstitial->LoadAd(platform::AdRequest::Default());
}

void AdManager::ShowBanner(bool isShow) {
  // Screens hide the banner on every change; only a change of state is news.
  const std::string line = std::string("ShowBanner ") + (isShow ? "True" : "False");
  // The starting value -1 matches neither state, so the first call goes to the normal log even
  // when it hides. Two hides in a row compare -1 with 0, then 0 with 0, and the second goes to the
  // debug log.
  if (bannerLogged_ == static_cast<int>(isShow)) Debug::LogDebug(line);
  else Debug::Log(line);
  bannerLogged_ = isShow;
  // The field is updated before the event, so a listener that asks for bannerStripHeight gets the
  // new state. Hiding a banner that was never shown raises nothing.
  if (bannerShown_ != isShow) {
    bannerShown_ = isShow;
    BannerStripChanged.Invoke();
  }
  if (isShow) {
    LoadBanner();
    if (bannerViewBottom) bannerViewBottom->Show();
  } else if (bannerViewBottom) {
    bannerViewBottom->Hide();
  }
}

void AdManager::PlayRewarded() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  // The request is not queued: listeners hear that no ad is ready, and the load begun here serves
  // a later press.
  if (RewardedNotAvailable.HasSubscribers()) RewardedNotAvailable();
  LoadReward();
}

void AdManager::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    LoadInterstitial();
  }
}

void AdManager::HandleRewardedAdLoaded() { Debug::Log("HandleRewardedAdLoaded event received"); }

void AdManager::HandleRewardedAdFailedToLoad(std::string error) {
  Debug::Log("HandleRewardedAdFailedToLoad event received with message: " + error);
  if (RewardedFail.HasSubscribers()) RewardedFail();
}

void AdManager::HandleRewardedAdOpening() { Debug::Log("HandleRewardedAdOpening event received"); }

void AdManager::HandleRewardedAdFailedToShow(std::string message) {
  Debug::Log("HandleRewardedAdFailedToShow event received with message: " + message);
  if (RewardedFail.HasSubscribers()) RewardedFail();
}

void AdManager::HandleUserEarnedReward(platform::Reward reward) {
  std::ostringstream amount;
  amount << reward.Amount;
  Debug::Log("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.Type);
  // The network's amount is only logged; the coins are granted by whoever listens to
  // RewardedSuccess. The next video is requested before they are told.
  LoadReward();
  if (RewardedSuccess.HasSubscribers()) RewardedSuccess();
}

void AdManager::HandleRewardedAdClosed() { Debug::Log("HandleRewardedAdClosed event received"); }
