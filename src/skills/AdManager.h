#pragma once
// The game's one gateway to the ad network: a bottom banner shown with certain panels, an
// interstitial offered when the level map opens and a rewarded video played from the free-coins
// panel. The video's outcome reaches the screens through three events.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/ad_service.h"

class AdManager : public platform::ComponentOf<AdManager> {
 public:
  static inline platform::Ref<AdManager> singleton;

  bool IsTestMode = false;
  std::string BannerBottomId_Android, RewardedId_Android, Interstitial_Android;
  // Carried with the settings; this build never picks them.
  std::string BannerBottomId_IOS, RewardedId_IOS, Interstitial_IOS;
  std::string BannerBottomId_TEST, RewardedId_TEST, Interstitial_TEST;

  platform::Action RewardedSuccess;
  platform::Action RewardedFail;
  platform::Action RewardedNotAvailable;

  AdManager() = default;
  AdManager(const AdManager&) = delete;

  void Awake() override;
  void Start() override;

  void ShowBanner(bool isShow);
  void PlayRewarded();
  void ShowInterstitial();

  void RequestBanner();
  void RequestReward();
  void RequestInterstitial();
  void LoadBanner();
  void LoadReward();
  void LoadInterstitial();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(std::string error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(std::string message);
  void HandleUserEarnedReward(platform::Reward reward);
  void HandleRewardedAdClosed();

  bool isRewardedLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
  // The strip along the bottom the banner keeps while the game wants it shown (canvas units; 0
  // while hidden): the screens lay themselves out above it.
  float bannerStripHeight() const { return bannerShown_ && bannerViewBottom ? platform::AdSize::Banner().height : 0; }
  // Raised at once when the strip comes or goes, so a screen can lay itself out before it scrolls.
  platform::Action BannerStripChanged;
  const std::string& bannerBottomId() const { return _bannerBottomId; }
  const std::string& rewardedId() const { return _rewardedId; }
  const std::string& interstitialId() const { return _interstitialId; }

 private:
  std::string _bannerBottomId, _rewardedId, _interstitialId;
  // Created once at start and reused for the whole run.
  std::unique_ptr<platform::BannerView> bannerViewBottom;
  std::unique_ptr<platform::RewardedAd> rewardedAd;
  std::unique_ptr<platform::InterstitialAd> interstitial;
  int bannerLogged_ = -1;  // the state ShowBanner last logged: -1 none yet, 0 hidden, 1 shown
  bool bannerShown_ = false;
};
