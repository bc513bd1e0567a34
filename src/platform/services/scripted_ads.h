#pragma once
// An ad network that tests script: loads finish or fail when the test says, a shown video is
// watched to the end or closed early on command. Every outcome is posted to the main thread, so a
// test steps one frame to see it. Counters record what the game asked for.
#include <string>
#include <vector>

#include "platform/services/ad_service.h"

namespace platform {

class ScriptedAds;

class ScriptedBannerView final : public BannerView {
 public:
  ScriptedBannerView(ScriptedAds& owner, std::string id) : adUnitId(std::move(id)), owner_(&owner) {}
  ~ScriptedBannerView() override;
  void LoadAd(const AdRequest&) override { ++loadRequests; }
  void Show() override { ++shows, visible = true; }
  void Hide() override { ++hides, visible = false; }
  void Destroy() override { ++destroys, visible = false; }

  std::string adUnitId;
  int loadRequests = 0, shows = 0, hides = 0, destroys = 0;
  bool visible = false;

 private:
  friend class ScriptedAds;
  ScriptedAds* owner_;
};

class ScriptedInterstitialAd final : public InterstitialAd {
 public:
  ScriptedInterstitialAd(ScriptedAds& owner, std::string id) : adUnitId(std::move(id)), owner_(&owner) {}
  ~ScriptedInterstitialAd() override;
  bool IsLoaded() const override { return loaded; }
  void LoadAd(const AdRequest&) override;
  void Show() override;
  void Destroy() override { ++destroys, loaded = false; }

  // Script: the pending load succeeds (the ad is loaded from the next async phase on).
  void CompleteLoad();

  std::string adUnitId;
  int loadRequests = 0, shows = 0, destroys = 0;
  bool loaded = false;

 private:
  friend class ScriptedAds;
  ScriptedAds* owner_;
};

class ScriptedRewardedAd final : public RewardedAd {
 public:
  ScriptedRewardedAd(ScriptedAds& owner, std::string id) : adUnitId(std::move(id)), owner_(&owner) {}
  ~ScriptedRewardedAd() override;
  bool IsLoaded() const override { return loaded; }
  void LoadAd(const AdRequest&) override;
  void Show() override;
  void Destroy() override { ++destroys, loaded = false; }

  // Script, each delivered in the next async phase:
  void CompleteLoad();                      // loaded
  void FailLoad(std::string error);         // failed to load
  void FailShow(std::string message);       // the shown video could not play
  void Earn(double amount, std::string type);  // watched to the end: reward earned, then closed
  void CloseEarly();                        // closed without a reward

  std::string adUnitId;
  int loadRequests = 0, shows = 0, destroys = 0;
  bool loaded = false;
  bool showing = false;

 private:
  friend class ScriptedAds;
  ScriptedAds* owner_;
};

class ScriptedAds final : public AdService {
 public:
  ~ScriptedAds() override;
  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

  // Loads complete by themselves in the next async phase (for tests of whole screens).
  bool autoFill = false;

  int initializeCalls = 0;
  // The placements the game created last (null once destroyed).
  ScriptedBannerView* banner = nullptr;
  ScriptedInterstitialAd* interstitial = nullptr;
  ScriptedRewardedAd* rewarded = nullptr;
};

}  // namespace platform
