#pragma once
// The advertising network as the game sees it: a bottom banner, an interstitial and a rewarded
// video, each created once with its ad unit identifier and loaded with a fresh request. Outcomes
// of the rewarded video arrive as events, always on the main thread and never inside the call
// that caused them.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/event.h"

namespace platform {

// A request with no targeting; built fresh for every load.
struct AdRequest {
  static AdRequest Default() { return {}; }
};

// The network's standard banner, in canvas units.
struct AdSize {
  float width = 720;
  float height = 110;
  static AdSize Banner() { return {}; }
};

enum class AdPosition { Bottom };

struct Reward {
  double Amount = 0;
  std::string Type;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  // True from a successful load until the ad is shown.
  virtual bool IsLoaded() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  // True from a successful load until the ad is shown.
  virtual bool IsLoaded() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Action OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;  // the error's text
  Action OnAdOpening;
  Event<std::string> OnAdFailedToShow;  // the message
  Event<Reward> OnUserEarnedReward;
  Action OnAdClosed;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace platform
