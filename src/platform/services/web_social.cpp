#ifdef __EMSCRIPTEN__
#include "platform/services/web_social.h"

#include <emscripten.h>

#include "platform/services/main_thread.h"

namespace platform {

void WebSocial::ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> callback) {
  const int id = next_++;
  // The press that asked for the share was a moment ago, so the browser still counts it as the
  // player's gesture, which its share sheet needs.
  const int asked = EM_ASM_INT({
    if (!navigator.share) return 0;
    var id = $0;
    var data = {};  // (no commas outside brackets in this block: it is one macro argument)
    data.title = UTF8ToString($1);
    data.text = UTF8ToString($2);
    data.url = UTF8ToString($3);
    navigator.share(data).then(function () { Module._volleyra_share_answer(id, 0, 0); }, function (e) {
      if (e && e.name === 'AbortError') { Module._volleyra_share_answer(id, 1, 0); return; }
      var text = String((e && e.message) || e);
      var n = lengthBytesUTF8(text) + 1;
      var at = _malloc(n);
      stringToUTF8(text, at, n);
      Module._volleyra_share_answer(id, 2, at);
      _free(at);
    });
    return 1;
  }, id, content.contentTitle.c_str(), content.contentDescription.c_str(), content.contentURL.c_str());
  if (!asked) {
    sheets_.ShareLink(content, std::move(callback));
    return;
  }
  waiting_[id] = std::move(callback);
}

void WebSocial::Answer(int id, int outcome, const std::string& error) {
  auto it = waiting_.find(id);
  if (it == waiting_.end()) return;
  auto callback = std::move(it->second);
  waiting_.erase(it);
  ShareResult result;
  if (outcome == 0) result.RawResult = "{\"completed\":true,\"via\":\"web-share\"}";
  if (outcome == 1) result.Cancelled = true, result.RawResult = "{\"cancelled\":true}";
  if (outcome == 2) result.Error = error.empty() ? "The share failed" : error, result.RawResult = "{\"error\":true}";
  PostToMainThread([callback = std::move(callback), result] {
    if (callback) callback(result);
  });
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void volleyra_share_answer(int id, int outcome, const char* error) {
  platform::WebSocial::Answer(id, outcome, error ? error : "");
}
#endif
