#pragma once
// The social network as the game sees it: initialise, log in, share a link, invite friends.
// Results arrive on the main thread, never inside the call that started them.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct LoginResult {
  std::string Error;      // empty when the log-in went through
  std::string RawResult;
};

struct ShareResult {
  bool Cancelled = false;
  std::string Error;
  std::string RawResult;
  std::string PostId;     // empty when the network keeps the post to itself
};

using ResultValue = std::variant<bool, long long, std::string>;

struct AppRequestResult {
  std::map<std::string, ResultValue> ResultDictionary;
  std::string Error;
  std::string RawResult;
};

struct ShareLinkContent {
  std::string contentURL;
  std::string contentTitle;
  std::string contentDescription;
  std::string photoURL;  // empty: none
};

struct AppRequestContent {
  std::string message;
  std::vector<std::string> to;
  std::vector<std::string> filters;
  std::vector<std::string> excludeIds;
  std::optional<int> maxRecipients;
  std::string data;
  std::string title;
};

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> callback) = 0;
  virtual void ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> callback) = 0;
  virtual void AppRequest(const AppRequestContent& request, std::function<void(const AppRequestResult&)> callback) = 0;
};

}  // namespace platform
