/*
 * Records what the game asks of the social network and answers when the script says so. Each kind
 * of request has its own first-in, first-out list of callbacks, so a share can be answered before
 * an older log-in. Init is the exception: it posts its own completion without waiting for a reply.
 */
#include "platform/services/scripted_social.h"

#include "platform/services/main_thread.h"

namespace platform {

namespace {
// Takes the oldest waiting callback and posts the reply to it.
template <class Result>
bool Reply(std::vector<std::function<void(const Result&)>>& pending, Result result) {
  if (pending.empty()) return false;
  auto callback = std::move(pending.front());
  pending.erase(pending.begin());
  PostToMainThread([callback = std::move(callback), result = std::move(result)] {
    // An empty callback still takes its turn in the list, and the reply to it counts as given.
    if (callback) callback(result);
  });
  return true;
}
}  // namespace

void ScriptedSocial::Init(std::function<void()> onInitComplete) {
  ++initCalls;
  PostToMainThread([this, onInitComplete = std::move(onInitComplete)] {
    // initSucceeds is read at delivery, so a test can still change it after Init. The callback
    // runs on failure too and has to check IsInitialized.
    initialized = initSucceeds;
    if (onInitComplete) onInitComplete();
  });
}

void ScriptedSocial::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                              std::function<void(const LoginResult&)> callback) {
  logins.push_back(permissions);
  pendingLogins_.push_back(std::move(callback));
}

void ScriptedSocial::ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> callback) {
  shares.push_back(content);
  pendingShares_.push_back(std::move(callback));
}

void ScriptedSocial::AppRequest(const AppRequestContent& request,
                                std::function<void(const AppRequestResult&)> callback) {
  appRequests.push_back(request);
  pendingRequests_.push_back(std::move(callback));
}

bool ScriptedSocial::ReplyLogin(bool succeeds, std::string error) {
  if (pendingLogins_.empty()) return false;
  // The flag changes with the delivery, as a real network's would.
  auto callback = std::move(pendingLogins_.front());
  pendingLogins_.erase(pendingLogins_.begin());
  PostToMainThread([this, succeeds, callback = std::move(callback), error = std::move(error)] {
    // A failed log-in does not log the user out: once true, loggedIn stays true here.
    loggedIn = loggedIn || succeeds;
    // Error is passed on as given even when succeeds is true. With succeeds false and the error
    // denied, RawResult is {"error":"denied"}.
    if (callback) callback(LoginResult{error, succeeds ? "{\"logged_in\":true}" : "{\"error\":\"" + error + "\"}"});
  });
  return true;
}

bool ScriptedSocial::ReplyShare(ShareResult result) { return Reply(pendingShares_, std::move(result)); }
bool ScriptedSocial::ReplyAppRequest(AppRequestResult result) { return Reply(pendingRequests_, std::move(result)); }

}  // namespace platform
