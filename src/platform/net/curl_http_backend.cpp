// The desktop's HTTP backend: libcurl's multi interface, moved on by Poll() from the main thread.
// curl_multi_perform never waits for the network, so a slow or silent server costs a frame nothing;
// the connect and total timeouts end such transfers.
#ifndef __EMSCRIPTEN__  // the browser has fetch_http_backend.cpp
#include <curl/curl.h>

#include <algorithm>
#include <vector>

#include "platform/net/http_client.h"

namespace platform {
namespace {

class CurlHttpBackend final : public HttpBackend {
 public:
  CurlHttpBackend() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    multi_ = curl_multi_init();
  }
  ~CurlHttpBackend() override {
    for (auto& t : transfers_) Release(t);
    curl_multi_cleanup(multi_);
  }

  void Start(const HttpRequestPtr& request) override {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    if (!multi_ || !t->easy) {
      request->result = HttpResult::ConnectionError;
      request->error = "cannot start a transfer";
      if (t->easy) curl_easy_cleanup(t->easy);
      return;
    }
    CURL* e = t->easy;
    const HttpLimits& l = request->limits;
    curl_easy_setopt(e, CURLOPT_URL, request->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(l.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(l.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(l.totalTimeoutMs));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Volleyra/" VOLLEYRA_VERSION);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttpBackend::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      request->result = HttpResult::ConnectionError;
      request->error = "cannot start a transfer";
      curl_easy_cleanup(e);
      return;
    }
    transfers_.push_back(std::move(t));
  }

  void Poll() override {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (t) Finish(*t, msg->data.result);
    }
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [this](std::unique_ptr<Transfer>& t) {
                                      if (!t->finished) return false;
                                      Release(t);
                                      return true;
                                    }),
                     transfers_.end());
  }

  void Cancel(const HttpRequestPtr& request) override {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t->request == request; });
    if (it == transfers_.end()) return;
    Release(*it);
    transfers_.erase(it);
  }

  size_t inFlight() const override { return transfers_.size(); }

 private:
  struct Transfer {
    HttpRequestPtr request;
    CURL* easy = nullptr;
    bool tooLarge = false;
    bool finished = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string& body = t->request->text;
    // Servers that send no length (or lie about it) are stopped here.
    if (body.size() + n > t->request->limits.maxBodyBytes) {
      t->tooLarge = true;
      return 0;
    }
    body.append(data, n);
    return n;
  }

  void Finish(Transfer& t, CURLcode code) {
    HttpRequest& r = *t.request;
    t.finished = true;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.result = HttpResult::DataProcessingError;
      r.error = "response larger than " + std::to_string(r.limits.maxBodyBytes) + " bytes";
      r.text.clear();
    } else if (code != CURLE_OK) {
      r.result = HttpResult::ConnectionError;
      r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
      r.text.clear();
    } else if (r.responseCode >= 400) {
      r.result = HttpResult::ProtocolError;
      r.error = "HTTP/1.1 " + std::to_string(r.responseCode);
    } else {
      r.result = HttpResult::Success;
    }
  }

  void Release(std::unique_ptr<Transfer>& t) {
    if (!t->easy) return;
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
  }

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpBackend> CreateCurlHttpBackend() { return std::make_unique<CurlHttpBackend>(); }

}  // namespace platform
#endif
