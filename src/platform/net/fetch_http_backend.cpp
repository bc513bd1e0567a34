// The browser's HTTP backend: the page's own fetch through Emscripten. Transfers run in the
// browser; their ends are noted by callbacks between frames and reported from Poll(), so the game
// sees them at the same point of the frame as on the desktop.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/net/http_client.h"

namespace platform {
namespace {

// Callbacks only record what happened in a Transfer; Poll alone turns that into a request's
// result, apart from a start that fails at once.
class FetchHttpBackend final : public HttpBackend {
 public:
  ~FetchHttpBackend() override {
    for (auto& t : transfers_) Close(*t);
  }

  void Start(const HttpRequestPtr& request) override {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Clamping at 0 keeps a negative limit from wrapping into a huge unsigned timeout.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0, request->limits.totalTimeoutMs));
    // The callbacks get a raw pointer to the Transfer. It stays valid while transfers_ grows or
    // shifts, because the vector moves the unique_ptrs and not the objects they own.
    attr.userData = t.get();
    attr.onsuccess = &FetchHttpBackend::OnSuccess;
    attr.onerror = &FetchHttpBackend::OnError;
    attr.onprogress = &FetchHttpBackend::OnProgress;
    t->fetch = emscripten_fetch(&attr, request->url.c_str());
    // The request is done before Start returns, so HttpClient does not queue it, and the Transfer
    // dies here without entering transfers_.
    if (!t->fetch) {
      request->result = HttpResult::ConnectionError;
      request->error = "cannot start a transfer";
      return;
    }
    transfers_.push_back(std::move(t));
  }

  void Poll() override {
    if (transfers_.empty()) return;
    // remove_if applies the predicate exactly once to each element, so reporting and closing
    // inside it happen once per transfer.
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [](std::unique_ptr<Transfer>& t) {
                                      // An oversized transfer is ended here without waiting for
                                      // the browser to finish it; Close below then drops the
                                      // fetch.
                                      if (t->tooLarge && !t->finished) {
                                        t->finished = true;
                                        t->failed = false;
                                      }
                                      if (!t->finished) return false;
                                      Report(*t);
                                      Close(*t);
                                      return true;
                                    }),
                     transfers_.end());
  }

  // The request's result is left alone; HttpClient sets it to "cancelled" itself.
  void Cancel(const HttpRequestPtr& request) override {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t->request == request; });
    if (it == transfers_.end()) return;
    Close(**it);
    transfers_.erase(it);
  }

  size_t inFlight() const override { return transfers_.size(); }

 private:
  // Written by the callbacks and read by Poll. `finished` means that the browser has ended the
  // transfer or Poll has given up on it.
  struct Transfer {
    HttpRequestPtr request;
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;
    bool failed = false;
    bool tooLarge = false;
    unsigned short status = 0;
    std::string body;
  };

  static Transfer* Of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }

  // Sets a flag and nothing more, so the fetch is not closed from inside its own callback; the
  // next Poll does that.
  static void OnProgress(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    if (!t) return;
    // A length announced up front, or bytes already past the cap, stop the transfer at once.
    const size_t cap = t->request->limits.maxBodyBytes;
    if (f->totalBytes > cap || f->dataOffset + f->numBytes > cap) t->tooLarge = true;
  }

  static void OnSuccess(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    if (!t) return;
    t->finished = true;
    t->status = f->status;
    // Checked again in case no progress event caught the excess. A body of exactly maxBodyBytes is
    // accepted. The bytes are copied because the fetch's buffer goes away with Close.
    if (f->numBytes > t->request->limits.maxBodyBytes) t->tooLarge = true;
    else t->body.assign(f->data, static_cast<size_t>(f->numBytes));
  }

  static void OnError(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    if (!t) return;
    t->finished = true;
    t->failed = true;
    t->status = f->status;  // 0 when there was no answer at all
  }

  // The order of the tests matters. A 404 comes through OnError with `failed` set, but the status
  // test comes first and makes it a ProtocolError, "HTTP 404"; a failure with status 0 falls
  // through to ConnectionError. The size test precedes both, since a transfer stopped early still
  // has status 0.
  static void Report(Transfer& t) {
    HttpRequest& r = *t.request;
    r.responseCode = t.status;
    if (t.tooLarge) {
      r.result = HttpResult::DataProcessingError;
      r.error = "response larger than " + std::to_string(r.limits.maxBodyBytes) + " bytes";
      r.text.clear();
    } else if (t.status >= 400) {
      r.result = HttpResult::ProtocolError;
      r.error = "HTTP " + std::to_string(t.status);
    } else if (t.failed || t.status == 0) {
      r.result = HttpResult::ConnectionError;
      r.error = "no answer from " + r.url;
      r.text.clear();
    } else {
      r.result = HttpResult::Success;
      r.text = std::move(t.body);
    }
  }

  static void Close(Transfer& t) {
    if (!t.fetch) return;
    // This must come before the close, which can itself call onerror for a fetch still under way;
    // Of then returns null and the callback leaves at once.
    t.fetch->userData = nullptr;  // a late callback finds nothing to write to
    emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
  }

  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpBackend> CreateFetchHttpBackend() { return std::make_unique<FetchHttpBackend>(); }

}  // namespace platform
#endif
