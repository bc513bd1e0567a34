#pragma once
// The outside services of the running engine. Until the game installs its providers (the app does
// so from assets/config/services.json), each is the scripted one, so a headless test scene needs
// no set-up and nothing ever reaches a real network.
#include <memory>

#include "platform/core/engine.h"
#include "platform/services/ad_service.h"
#include "platform/services/purchase_service.h"
#include "platform/services/social_service.h"

namespace platform {

class Services final : public EngineService {
 public:
  explicit Services(Engine& engine);
  ~Services() override;

  static Services& Current() { return Engine::Current().Service<Services>(); }

  AdService& Ads() { return *ads_; }
  SocialService& Social() { return *social_; }
  PurchaseService& Purchase() { return *purchase_; }

  // Install before the game's services component is created: placements made earlier stay with
  // the provider that made them.
  void SetAds(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
  void SetSocial(std::unique_ptr<SocialService> social) { social_ = std::move(social); }
  void SetPurchase(std::unique_ptr<PurchaseService> purchase) { purchase_ = std::move(purchase); }

  // The providers as their concrete types (null when another kind is installed).
  template <class T>
  T* AdsAs() { return dynamic_cast<T*>(ads_.get()); }
  template <class T>
  T* SocialAs() { return dynamic_cast<T*>(social_.get()); }
  template <class T>
  T* PurchaseAs() { return dynamic_cast<T*>(purchase_.get()); }

 private:
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<SocialService> social_;
  std::unique_ptr<PurchaseService> purchase_;
};

}  // namespace platform
