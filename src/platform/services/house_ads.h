#pragma once
// The game's own "house" ads for desktop players. Every load fills after a short delay, like a
// network would. The banner is a strip along the bottom promoting one of the designer's lines;
// the interstitial is a full-screen card whose close button appears after a delay; the rewarded
// video is a full-screen card with an animated monster and a countdown that earns the reward when
// it ends ("Collect") and none when skipped.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_service.h"

namespace platform {

class GameObject;
class HouseAdCard;

struct HouseAdSettings {
  float fillSeconds = 1.5f;             // how long a load takes
  float rewardedSeconds = 5;            // the video's countdown
  float interstitialCloseDelay = 2;     // before the close button appears
  std::vector<std::string> bannerLines;        // the banner rotates through them
  std::vector<std::string> interstitialLines;
  std::string rewardedTitle = "Monster showcase";
};

class HouseAds final : public AdService {
 public:
  explicit HouseAds(HouseAdSettings settings);
  ~HouseAds() override;

  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

  const HouseAdSettings& settings() const { return settings_; }
  // The overlay the placements draw on (made on first use).
  GameObject* overlay();
  // The card on screen, if any (tests and screenshots look at it).
  HouseAdCard* card() const;
  GameObject* bannerStrip() const;

  struct Shared;

 private:
  HouseAdSettings settings_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
