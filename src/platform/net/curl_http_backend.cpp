// The desktop's HTTP backend: libcurl's multi interface, moved on by Poll() from the main thread.
// curl_multi_perform never waits for the network, so a slow or silent server costs a frame nothing;
// the connect and total timeouts end such transfers.
#ifndef __EMSCRIPTEN__  // the browser has fetch_http_backend.cpp
#include "platform/net/curl_api.h"

#include <algorithm>
#include <vector>

#include "platform/net/http_client.h"

namespace platform {
namespace {

class CurlHttpBackend final : public HttpBackend {
 public:
  ~CurlHttpBackend() override {
    for (auto& t : transfers_) Release(t);
    if (multi_) curl_->multi_cleanup(multi_);
  }

  void Start(const HttpRequestPtr& request) override {
    if (!Open(request->error)) {
      request->result = HttpResult::ConnectionError;
      return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_->easy_init();
    if (!t->easy) {
      request->result = HttpResult::ConnectionError;
      request->error = "cannot start a transfer";
      return;
    }
    CURL* e = t->easy;
    const HttpLimits& l = request->limits;
    curl_->easy_setopt(e, CURLOPT_URL, request->url.c_str());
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
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_->multi_add_handle(multi_, e) != CURLM_OK) {
      request->result = HttpResult::ConnectionError;
      request->error = "cannot start a transfer";
      curl_->easy_cleanup(e);
      return;
    }
    transfers_.push_back(std::move(t));
  }

  void Poll() override {
    if (transfers_.empty()) return;
    int running = 0;
    curl_->multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_->multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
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
    curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.result = HttpResult::DataProcessingError;
      r.error = "response larger than " + std::to_string(r.limits.maxBodyBytes) + " bytes";
      r.text.clear();
    } else if (code != CURLE_OK) {
      r.result = HttpResult::ConnectionError;
      r.error = t.errorBuffer[0] ? t.errorBuffer : curl_->easy_strerror(code);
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
    curl_->multi_remove_handle(multi_, t->easy);
    curl_->easy_cleanup(t->easy);
    t->easy = nullptr;
  }

  // libcurl is opened with the first request: most runs make none.
  bool Open(std::string& error) {
    if (multi_) return true;
    if (!curl_) curl_ = CurlApi::Get(error);
    if (curl_) multi_ = curl_->multi_init();
    if (curl_ && !multi_) error = "cannot start a transfer";
    return multi_ != nullptr;
  }

  const CurlApi* curl_ = nullptr;
  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpBackend> CreateCurlHttpBackend() { return std::make_unique<CurlHttpBackend>(); }

}  // namespace platform
#endif
