// The desktop's HTTP backend: libcurl's multi interface on a worker thread of its own. Connecting,
// reading ten slow answers at once and following redirects cost the main thread's frame up to a few
// milliseconds when curl_multi_perform ran inside it; on the worker they cost the frame nothing.
// The worker only ever touches its transfers: the requests the game sees are filled in by Poll()
// on the main thread, so a routine waiting on one resumes at a frame boundary as before.
#ifndef __EMSCRIPTEN__  // the browser has fetch_http_backend.cpp
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/curl_api.h"
#include "platform/net/http_client.h"

namespace platform {
namespace {

class CurlHttpBackend final : public HttpBackend {
 public:
  ~CurlHttpBackend() override {
    if (worker_.joinable()) {
      stop_ = true;
      curl_->multi_wakeup(multi_);
      worker_.join();
    }
    for (auto& t : transfers_) {
      if (t->easy && (t->state == State::Running || t->state == State::Cancelled))
        curl_->multi_remove_handle(multi_, t->easy);
      Release(*t);
    }
    if (multi_) curl_->multi_cleanup(multi_);
  }

  void Start(const HttpRequestPtr& request) override {
    if (!Open(request->error)) {
      request->result = HttpResult::ConnectionError;
      return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBodyBytes = request->limits.maxBodyBytes;
    t->easy = curl_->easy_init();
    if (!t->easy) {
      request->result = HttpResult::ConnectionError;
      request->error = "cannot start a transfer";
      return;
    }
    Configure(*t);
    {
      std::lock_guard lock(mutex_);
      transfers_.push_back(std::move(t));
    }
    curl_->multi_wakeup(multi_);
  }

  // Hands over what the worker finished since the last frame.
  void Poll() override {
    std::lock_guard lock(mutex_);
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [this](std::unique_ptr<Transfer>& t) {
                                      if (t->state != State::Done) return false;
                                      Report(*t);
                                      Release(*t);
                                      return true;
                                    }),
                     transfers_.end());
  }

  void Cancel(const HttpRequestPtr& request) override {
    {
      std::lock_guard lock(mutex_);
      auto it = std::find_if(transfers_.begin(), transfers_.end(),
                             [&](const std::unique_ptr<Transfer>& t) { return t->request == request; });
      if (it == transfers_.end()) return;
      Transfer& t = **it;
      // A running transfer belongs to the worker until it takes it out of the multi handle.
      if (t.state == State::Running) {
        t.state = State::Cancelled;
        t.request.reset();
      } else {
        Release(t);
        transfers_.erase(it);
      }
    }
    curl_->multi_wakeup(multi_);
  }

  size_t inFlight() const override {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(transfers_.begin(), transfers_.end(),
                                             [](const std::unique_ptr<Transfer>& t) { return t->request != nullptr; }));
  }

 private:
  enum class State { Queued, Running, Done, Cancelled };

  struct Transfer {
    HttpRequestPtr request;  // read by the main thread only
    CURL* easy = nullptr;
    State state = State::Queued;
    // Written by the worker while Running; read by the main thread once Done.
    size_t maxBodyBytes = 0;
    std::string body;
    bool tooLarge = false;
    CURLcode code = CURLE_OK;
    long responseCode = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  // libcurl is opened, and the worker started, with the first request: most runs make none.
  bool Open(std::string& error) {
    if (multi_) return true;
    if (!curl_) curl_ = CurlApi::Get(error);
    if (!curl_) return false;
    multi_ = curl_->multi_init();
    if (!multi_) {
      error = "cannot start a transfer";
      return false;
    }
    worker_ = std::thread([this] { Run(); });
    return true;
  }

  void Configure(Transfer& t) {
    CURL* e = t.easy;
    const HttpLimits& l = t.request->limits;
    curl_->easy_setopt(e, CURLOPT_URL, t.request->url.c_str());
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(l.maxRedirects));
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(l.connectTimeoutMs));
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(l.totalTimeoutMs));
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBodyBytes));
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "Volleyra/" VOLLEYRA_VERSION);
    curl_->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttpBackend::Write);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_->easy_setopt(e, CURLOPT_PRIVATE, &t);
  }

  // The worker: adds new transfers, drops cancelled ones, moves the rest on, and sleeps in
  // curl_multi_poll until a socket has something or the main thread wakes it.
  void Run() {
    while (!stop_) {
      {
        std::lock_guard lock(mutex_);
        for (auto it = transfers_.begin(); it != transfers_.end();) {
          Transfer& t = **it;
          if (t.state == State::Queued) {
            if (curl_->multi_add_handle(multi_, t.easy) == CURLM_OK) {
              t.state = State::Running;
            } else {
              Release(t);
              t.code = CURLE_FAILED_INIT;
              t.state = State::Done;
            }
          } else if (t.state == State::Cancelled) {
            if (t.easy) curl_->multi_remove_handle(multi_, t.easy);
            Release(t);
            it = transfers_.erase(it);
            continue;
          }
          ++it;
        }
      }
      int running = 0;
      curl_->multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_->multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        // The message lives in the handle: read it before the handle goes. Handles are made
        // and freed on this thread only once the multi handle has had them.
        const CURLcode code = msg->data.result;
        long responseCode = 0;
        curl_->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &responseCode);
        curl_->multi_remove_handle(multi_, t->easy);
        Release(*t);
        std::lock_guard lock(mutex_);
        t->code = code;
        t->responseCode = responseCode;
        if (t->state == State::Running) t->state = State::Done;
        // A transfer cancelled meanwhile is dropped at the top of the loop.
      }
      curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Servers that send no length (or lie about it) are stopped here.
    if (t->body.size() + n > t->maxBodyBytes) {
      t->tooLarge = true;
      return 0;
    }
    t->body.append(data, n);
    return n;
  }

  // Main thread: what the transfer's end means for the request.
  void Report(Transfer& t) {
    HttpRequest& r = *t.request;
    r.responseCode = t.responseCode;
    if (t.tooLarge || t.code == CURLE_FILESIZE_EXCEEDED) {
      r.result = HttpResult::DataProcessingError;
      r.error = "response larger than " + std::to_string(r.limits.maxBodyBytes) + " bytes";
    } else if (t.code != CURLE_OK) {
      r.result = HttpResult::ConnectionError;
      r.error = t.errorBuffer[0] ? t.errorBuffer : curl_->easy_strerror(t.code);
    } else if (t.responseCode >= 400) {
      r.result = HttpResult::ProtocolError;
      r.error = "HTTP/1.1 " + std::to_string(t.responseCode);
      r.text = std::move(t.body);
    } else {
      r.result = HttpResult::Success;
      r.text = std::move(t.body);
    }
  }

  // Frees a transfer's handle once no multi handle holds it.
  void Release(Transfer& t) {
    if (!t.easy) return;
    curl_->easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  const CurlApi* curl_ = nullptr;
  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpBackend> CreateCurlHttpBackend() { return std::make_unique<CurlHttpBackend>(); }

}  // namespace platform
#endif
