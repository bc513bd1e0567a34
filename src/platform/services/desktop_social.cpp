/*
 * Plays the part of a social network with sheets drawn by the game itself. Each request fills a
 * SheetSpec with texts and buttons and hands it to the shared sheet host. The buttons that settle
 * a request build a result and pass it to Deliver, which posts the caller's callback to the main
 * thread instead of running it inside the button's handler.
 */
#include "platform/services/desktop_social.h"

#include "platform/device/clipboard.h"
#include "platform/services/link_launcher.h"
#include "platform/services/main_thread.h"

namespace platform {

namespace {
// Result is deduced from the callback's exact std::function type, so a bare lambda cannot be
// passed here. The callback is copied into the posted work, which may run after the sheet and its
// buttons are gone.
template <class Result>
void Deliver(const std::function<void(const Result&)>& callback, Result result) {
  PostToMainThread([callback, result = std::move(result)] {
    // Callers may pass an empty callback; the result is then dropped.
    if (callback) callback(result);
  });
}

// Completed("copy") gives the raw text {"completed":true,"via":"copy"}. The argument is not
// escaped, so it must hold no quotes or backslashes.
ShareResult Completed(const char* via) {
  return ShareResult{false, "", std::string("{\"completed\":true,\"via\":\"") + via + "\"}", ""};
}
ShareResult CancelledShare() { return ShareResult{true, "", "{\"cancelled\":true}", ""}; }
}  // namespace

void DesktopSocial::Init(std::function<void()> onInitComplete) {
  // Nothing to reach at a desktop: ready in the next async phase, with the application id on record.
  PostToMainThread([this, onInitComplete = std::move(onInitComplete)] {
    // Set before the callback runs, so the game already sees IsInitialized() as true there.
    initialized_ = true;
    Debug::Log("Social sheets ready for application " + appId_);
    if (onInitComplete) onInitComplete();
  });
}

void DesktopSocial::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                             std::function<void(const LoginResult&)> callback) {
  std::string asked;
  // The separator goes in front of all but the first name: "a" and "b" become "a, b".
  for (const std::string& p : permissions) asked += (asked.empty() ? "" : ", ") + p;
  service_ui::SheetSpec layout;
  layout.name = "Log In Sheet";
  layout.title = "Log in";
  layout.note = "Desktop profile: nothing leaves this computer";
  layout.body = {"The game asks for: " + asked};
  // Shared by the Cancel button and by Open below, so both routes give the caller the same answer.
  auto refused = [callback] { Deliver(callback, LoginResult{"The player declined to log in", "{\"cancelled\":true}"}); };
  layout.buttons = {{"Continue as Desktop Player", UiStyle::primary,
                   [this, callback] {
                     loggedIn_ = true;
                     Deliver(callback, LoginResult{"", "{\"logged_in\":true}"});
                   }},
                  {"Cancel", UiStyle::row, refused}};
  sheets_.Open(std::move(layout), refused);
}

void DesktopSocial::ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> callback) {
  service_ui::SheetSpec layout;
  layout.name = "Share Sheet";
  layout.title = "Share";
  layout.note = "Send the link to a friend any way you like";
  layout.body = {content.contentTitle, content.contentURL};
  // Copied because the buttons run after this call has returned, when content may no longer exist.
  std::string url = content.contentURL;
  layout.buttons = {{"Copy link", UiStyle::primary,
                   [callback, url] {
                     Clipboard::SetText(url);
                     Deliver(callback, Completed("copy"));
                   }},
                  // A look at the page is not a share: the sheet stays up and nothing is earned.
                  {"Open page", UiStyle::secondary, [url] { OpenLink(url); }, true, true},
                  {"Cancel", UiStyle::row, [callback] { Deliver(callback, CancelledShare()); }}};
  sheets_.Open(std::move(layout), [callback] { Deliver(callback, CancelledShare()); });
}

void DesktopSocial::AppRequest(const AppRequestContent& request,
                               std::function<void(const AppRequestResult&)> callback) {
  service_ui::SheetSpec layout;
  layout.name = "Invite Sheet";
  layout.title = request.title.empty() ? "Invite friends" : request.title;
  layout.note = "Copy the invite and send it to your friends";
  layout.body = {request.message};
  // Marks the cancellation in both the dictionary and the raw text, so a caller can read either.
  auto cancelled = [callback] {
    AppRequestResult r;
    r.ResultDictionary["cancelled"] = true;
    r.RawResult = "{\"cancelled\":true}";
    Deliver(callback, r);
  };
  // The button needs its own copy, as request is only borrowed for this call.
  std::string message = request.message;
  layout.buttons = {{"Copy invite", UiStyle::primary,
                   [callback, message] {
                     Clipboard::SetText(message);
                     AppRequestResult r;
                     r.ResultDictionary["did_complete"] = true;
                     r.RawResult = "{\"did_complete\":true}";
                     Deliver(callback, r);
                   }},
                  {"Cancel", UiStyle::row, cancelled}};
  sheets_.Open(std::move(layout), cancelled);
}

}  // namespace platform
