#pragma once
// The social network at a desktop: a share sheet with the store link and the invite text, whose
// "Copy link" puts the link on the system clipboard and "Open page" shows the page in the browser;
// an invite sheet that copies the invite; a log-in sheet. Only copying completes the share (without
// a post identifier: nothing is posted anywhere); opening the game's own page shares nothing and
// leaves the sheet up; "Cancel" cancels it.
#include <string>

#include "platform/services/service_ui.h"
#include "platform/services/social_service.h"

namespace platform {

class DesktopSocial final : public SocialService {
 public:
  explicit DesktopSocial(std::string appId) : appId_(std::move(appId)) {}

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete) override;
  bool IsLoggedIn() const override { return loggedIn_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback) override;
  void ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> callback) override;
  void AppRequest(const AppRequestContent& request, std::function<void(const AppRequestResult&)> callback) override;

  // The sheet on screen (null when none), for tests and screenshots.
  GameObject* sheet() const { return sheets_.sheet(); }

 private:
  std::string appId_;
  bool initialized_ = false;
  bool loggedIn_ = false;
  service_ui::SheetHost sheets_{"Social Overlay", 1000};
};

}  // namespace platform
