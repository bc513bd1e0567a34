#pragma once
// The social network: initialised at start, it shares the game's store page and sends friend
// invites. A share completed without a post identifier, or an invite the network reports as
// completed, earns the share reward and stamps "FBInviteTime".
#include <string>

#include "platform/core/engine.h"
#include "platform/services/social_service.h"

class FacebookUtils : public platform::ComponentOf<FacebookUtils> {
 public:
  static inline platform::Ref<FacebookUtils> Instantiate;

  // The store's app-details page; the package name follows its "id=".
  std::string StorePageUrl = "https://play.google.com/store/apps/details?id=";

  void Awake() override;

  void FBShare();
  void FBInvite();
  void FacebookLogin();

  void InitCallback();
  void AuthCallback(const platform::LoginResult& result);
  void ShareCallback(const platform::ShareResult& result);
  void InviteCallback(const platform::AppRequestResult& result);
  void OnFacebookLoggedIn() {}

  // The link a share carries: the store page of this game.
  std::string StoreLink() const;

 private:
  void RewardShare();
};
