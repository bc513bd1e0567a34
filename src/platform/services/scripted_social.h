#pragma once
// A social network that tests script: initialisation succeeds or fails as set, and every log-in,
// share or invite waits until the test replies to it. Replies are posted to the main thread.
#include <string>
#include <vector>

#include "platform/services/social_service.h"

namespace platform {

class ScriptedSocial final : public SocialService {
 public:
  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> onInitComplete) override;
  bool IsLoggedIn() const override { return loggedIn; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> callback) override;
  void ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> callback) override;
  void AppRequest(const AppRequestContent& request, std::function<void(const AppRequestResult&)> callback) override;

  // Replies to the oldest waiting request of each kind; false when none waits.
  bool ReplyLogin(bool succeeds, std::string error = "");
  bool ReplyShare(ShareResult result);
  bool ReplyAppRequest(AppRequestResult result);

  bool initSucceeds = true;
  bool initialized = false;
  bool loggedIn = false;
  int initCalls = 0;
  std::vector<std::vector<std::string>> logins;  // the permissions of every log-in
  std::vector<ShareLinkContent> shares;
  std::vector<AppRequestContent> appRequests;

 private:
  std::vector<std::function<void(const LoginResult&)>> pendingLogins_;
  std::vector<std::function<void(const ShareResult&)>> pendingShares_;
  std::vector<std::function<void(const AppRequestResult&)>> pendingRequests_;
};

}  // namespace platform
