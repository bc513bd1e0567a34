// The browser's HTTP backend: the page's own fetch through Emscripten. Transfers run in the
// browser; their ends are noted by callbacks between frames and reported from Poll(), so the game
// sees them at the same point of the frame as on the desktop.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/transfer_list.h"

namespace platform {
namespace {

class FetchHttpBackend final : public HttpBackend {
 public:
  ~FetchHttpBackend() override {
    transfers_.ForEach([](Transfer& t) { Close(t); });
  }

  void Start(const HttpRequestPtr& request) override {
    Transfer& t = transfers_.Add(request);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0, request->limits.totalTimeoutMs));
    attr.userData = &t;
    attr.onsuccess = &FetchHttpBackend::OnSuccess;
    attr.onerror = &FetchHttpBackend::OnError;
    attr.onprogress = &FetchHttpBackend::OnProgress;
    t.fetch = emscripten_fetch(&attr, request->url.c_str());
    if (!t.fetch) {
      FinishRequest(*request, {false, false, 0, "cannot start a transfer"});
      transfers_.Remove(request, [](Transfer&) {});
    }
  }

  void Poll() override {
    if (transfers_.empty()) return;
    transfers_.RemoveIf(
        [](Transfer& t) {
          if (t.tooLarge && !t.finished) {
            t.finished = true;
            t.failed = false;
          }
          return t.finished;
        },
        [](Transfer& t) {
          Report(t);
          Close(t);
        });
  }

  void Cancel(const HttpRequestPtr& request) override {
    transfers_.Remove(request, [](Transfer& t) { Close(t); });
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

  static void Report(Transfer& t) {
    TransferEnd end;
    end.tooLarge = t.tooLarge;
    end.status = t.status;
    // A fetch that failed with an HTTP status still had an answer.
    end.answered = t.status != 0 && (!t.failed || t.status >= 400);
    if (end.answered && !end.tooLarge && t.status < 400) t.request->text = std::move(t.body);
    FinishRequest(*t.request, end);
  }

  static void Close(Transfer& t) {
    if (!t.fetch) return;
    // This must come before the close, which can itself call onerror for a fetch still under way;
    // Of then returns null and the callback leaves at once.
    t.fetch->userData = nullptr;  // a late callback finds nothing to write to
    emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
  }

  TransferList<Transfer> transfers_;
};

}  // namespace

std::unique_ptr<HttpBackend> CreateFetchHttpBackend() { return std::make_unique<FetchHttpBackend>(); }

}  // namespace platform
#endif
