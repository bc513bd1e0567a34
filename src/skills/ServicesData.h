#pragma once
// The designer's service settings (assets/config/services.json): which providers run, the nine ad
// unit identifiers and test mode, the house ads' timing and lines, the social application id and
// store page, and the store's catalogue with the gold pack the free-coins panel sells. Every field
// is required and typed; a bad one stops start-up naming the file and the field.
#include <string>
#include <vector>

#include "platform/services/house_ads.h"
#include "platform/services/purchase_service.h"

namespace platform {
class Services;
}
class AdManager;
class FacebookUtils;

namespace Corvane::Volleyra {

struct ServicesSettings {
  std::string provider;  // "desktop": the house ads and the sheets; "scripted": nothing on screen
  bool IsTestMode = false;
  std::string BannerBottomId_Android, RewardedId_Android, Interstitial_Android;
  std::string BannerBottomId_IOS, RewardedId_IOS, Interstitial_IOS;
  std::string BannerBottomId_TEST, RewardedId_TEST, Interstitial_TEST;
  platform::HouseAdSettings house;
  std::string socialAppId;
  std::string storePageUrl;
  std::vector<platform::Product> catalogue;
  std::string goldPack;  // the product id the free-coins panel buys
  // With the desktop provider: the sandbox store that completes purchases without payment, for
  // trying the purchase flow by hand. Off unless asked for (--sandbox-store).
  bool sandboxStore = false;

  // Puts the chosen providers into the engine's services.
  void Install(platform::Services& services) const;
  void ApplyTo(AdManager& ads) const;
  void ApplyTo(FacebookUtils& social) const;
};

class ServicesData {
 public:
  static constexpr const char* File = "services.json";
  static ServicesSettings Load(const std::string& path);
};

}  // namespace Corvane::Volleyra
