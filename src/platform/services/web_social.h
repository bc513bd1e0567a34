#pragma once
// The social network in a page: a share goes to the phone's own share sheet (the Web Share API)
// where the browser has one; elsewhere the desktop's sheet serves, its "Copy link" on the page's
// clipboard. The share sheet's outcome is the result: shared completes the share without a post
// identifier, closing the sheet cancels it. Log-in and invites are the desktop's sheets.
#ifdef __EMSCRIPTEN__
#include <functional>
#include <map>
#include <string>

#include "platform/services/desktop_social.h"

namespace platform {

class WebSocial final : public SocialService {
 public:
  explicit WebSocial(std::string appId) : sheets_(std::move(appId)) {}

  bool IsInitialized() const override { return sheets_.IsInitialized(); }
  void Init(std::function<void()> onInitComplete) override { sheets_.Init(std::move(onInitComplete)); }
  bool IsLoggedIn() const override { return sheets_.IsLoggedIn(); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback) override {
    sheets_.LogInWithReadPermissions(permissions, std::move(callback));
  }
  void ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> callback) override;
  void AppRequest(const AppRequestContent& request, std::function<void(const AppRequestResult&)> callback) override {
    sheets_.AppRequest(request, std::move(callback));
  }

  // The page's answer to share `id`: 0 shared, 1 closed by the player, 2 failed (with `error`).
  static void Answer(int id, int outcome, const std::string& error);

 private:
  DesktopSocial sheets_;
  static inline int next_ = 1;
  static inline std::map<int, std::function<void(const ShareResult&)>> waiting_;
};

}  // namespace platform
#endif
