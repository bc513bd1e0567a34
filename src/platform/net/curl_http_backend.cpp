// The desktop's HTTP backend: libcurl's multi interface, moved on from the main thread by Poll() at
// the start of every frame, with no thread of its own.
//
// libcurl's cost is in a transfer's changes of state, not in its bytes. Each one is a call into
// curl and a few system calls: opening the connection (some 80 us on the loopback), sending the
// request once it is up (50 us), reading the end of the answer and closing (50 us); about three
// quarters of that is the kernel's TCP work for both ends. Left to curl_multi_perform, ten avatars
// asked for at once open ten connections in one frame and close them in another, and such frames
// grow by half a millisecond. So a frame pays only for what is ready, and only up to a budget:
// - new transfers join the multi handle one per frame, as each opens its connection at once, and
//   a server gets two connections at most, kept alive for the transfers that follow;
// - one poll() with no wait finds the sockets that have something, and curl_multi_socket_action
//   runs for those alone (and for curl's timer when it is due) while the next action, judged by
//   the last ones, still fits the frame's budget; the sockets left over go first next frame.
// Nothing here waits: a slow or silent server costs a frame nothing, and the connect and total
// timeouts end such transfers through curl's timer.
#ifndef __EMSCRIPTEN__  // the browser has fetch_http_backend.cpp
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/net/curl_api.h"
#include "platform/net/http_client.h"
#include "platform/net/transfer_list.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Transfers that join the multi handle in one frame.
constexpr size_t kJoinsPerFrame = 1;
// Connections open to one server at a time; further transfers wait in curl for one of them, so a
// list of avatars from one server reuses a few kept-alive connections instead of opening one each.
constexpr long kConnectionsPerHost = 2;
// Idle connections curl keeps for the next transfers.
constexpr long kConnectionsKept = 4;
// Time one frame gives the network; one action runs in every frame that has work, even a longer one.
constexpr double kFrameBudgetUs = 50;

class CurlHttpBackend final : public HttpBackend {
 public:
  ~CurlHttpBackend() override {
    transfers_.ForEach([this](Transfer& t) { Release(t); });
    if (multi_) curl_->multi_cleanup(multi_);
  }

  // A request waits in line here; its curl handle is made when it joins, so a click that asks for
  // ten pictures costs its frame nothing but the queue.
  void Start(const HttpRequestPtr& request) override {
    if (!Open(request->error)) {
      request->result = HttpResult::ConnectionError;
      return;
    }
    transfers_.Add(request);
  }

  void Poll() override {
    if (transfers_.empty()) return;
    frameStart_ = Clock::now();
    acted_ = false;
    Join();
    if (timerDue_ && Clock::now() >= timerAt_) {
      timerDue_ = false;
      Act(CURL_SOCKET_TIMEOUT, 0);
    }
    ActOnReadySockets();
    Collect();
  }

  void Cancel(const HttpRequestPtr& request) override {
    transfers_.Remove(request, [this](Transfer& t) { Release(t); });
  }

  size_t inFlight() const override { return transfers_.size(); }

 private:
  struct Transfer {
    HttpRequestPtr request;
    CURL* easy = nullptr;
    bool joined = false;  // in the multi handle
    bool tooLarge = false;
    bool finished = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  // libcurl is opened with the first request: most runs make none.
  bool Open(std::string& error) {
    if (multi_) return true;
    if (!curl_) curl_ = CurlApi::Get(error);
    if (!curl_) return false;
    multi_ = curl_->multi_init();
    if (!multi_) {
      error = "cannot start a transfer";
      return false;
    }
    curl_->multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlHttpBackend::OnSocket);
    curl_->multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_->multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlHttpBackend::OnTimer);
    curl_->multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    curl_->multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    curl_->multi_setopt(multi_, CURLMOPT_MAXCONNECTS, kConnectionsKept);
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
    // Texts may come compressed; a PNG already is, and a decoder set up per picture costs more
    // than it saves.
    if (t.request->kind == HttpRequest::Kind::Text) curl_->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttpBackend::Write);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_->easy_setopt(e, CURLOPT_PRIVATE, &t);
  }

  // A few waiting transfers join; curl's timer then starts them in this frame's timer action.
  void Join() {
    size_t joined = 0;
    transfers_.ForEach([&](Transfer& t) {
      if (joined == kJoinsPerFrame || t.joined || t.finished) return;
      ++joined;
      t.easy = curl_->easy_init();
      if (!t.easy) {
        t.finished = true;
        FinishRequest(*t.request, {false, false, 0, "cannot start a transfer"});
        return;
      }
      Configure(t);
      if (curl_->multi_add_handle(multi_, t.easy) == CURLM_OK) {
        t.joined = true;
      } else {
        t.finished = true;
        Report(t, CURLE_FAILED_INIT);
      }
    });
  }

  // One look at every socket curl waits on, then actions for the ready ones while the budget
  // lasts. The look starts where the last frame stopped, so no socket waits for ever.
  void ActOnReadySockets() {
    if (sockets_.empty()) return;
    ready_ = sockets_;
    if (poll(ready_.data(), ready_.size(), 0) <= 0) return;
    const size_t n = ready_.size();
    const size_t first = next_ % n;
    for (size_t k = 0; k < n; ++k) {
      const pollfd& p = ready_[(first + k) % n];
      if (!p.revents) continue;
      if (!Affordable()) {
        next_ = (first + k) % n;
        return;
      }
      int mask = 0;
      if (p.revents & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
      if (p.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
      if (p.revents & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
      Act(p.fd, mask);
    }
    next_ = first + 1;
  }

  // Whether one more action fits this frame: the first always does.
  bool Affordable() const {
    if (!acted_) return true;
    const double spentUs = std::chrono::duration<double, std::micro>(Clock::now() - frameStart_).count();
    return spentUs + actionUs_ <= kFrameBudgetUs;
  }

  void Act(curl_socket_t socket, int mask) {
    const auto start = Clock::now();
    int running = 0;
    curl_->multi_socket_action(multi_, socket, mask, &running);
    // What an action costs, as the last few went.
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    actionUs_ += (us - actionUs_) / 4;
    acted_ = true;
  }

  // Ends the transfers curl finished, in the frame they finished.
  void Collect() {
    int queued = 0;
    while (CURLMsg* msg = curl_->multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      t->finished = true;
      Report(*t, msg->data.result);  // the message lives in the handle: read it before it goes
    }
    transfers_.RemoveIf([](const Transfer& t) { return t.finished; }, [this](Transfer& t) { Release(t); });
  }

  static int OnSocket(CURL*, curl_socket_t socket, int what, void* user, void*) {
    auto& sockets = static_cast<CurlHttpBackend*>(user)->sockets_;
    auto it = std::find_if(sockets.begin(), sockets.end(), [&](const pollfd& p) { return p.fd == socket; });
    if (what == CURL_POLL_REMOVE) {
      if (it != sockets.end()) sockets.erase(it);
      return 0;
    }
    short events = 0;
    if (what & CURL_POLL_IN) events |= POLLIN;
    if (what & CURL_POLL_OUT) events |= POLLOUT;
    if (it == sockets.end()) sockets.push_back(pollfd{socket, events, 0});
    else it->events = events;
    return 0;
  }

  static int OnTimer(CURLM*, long timeoutMs, void* user) {
    auto* self = static_cast<CurlHttpBackend*>(user);
    self->timerDue_ = timeoutMs >= 0;
    if (self->timerDue_) self->timerAt_ = Clock::now() + std::chrono::milliseconds(timeoutMs);
    return 0;
  }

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

  // What the transfer's end means for the request.
  void Report(Transfer& t, CURLcode code) {
    TransferEnd end;
    curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &end.status);
    end.tooLarge = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    end.answered = code == CURLE_OK;
    if (!end.answered) end.why = t.errorBuffer[0] ? t.errorBuffer : curl_->easy_strerror(code);
    FinishRequest(*t.request, end);
  }

  void Release(Transfer& t) {
    if (!t.easy) return;
    if (t.joined) curl_->multi_remove_handle(multi_, t.easy);
    curl_->easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  const CurlApi* curl_ = nullptr;
  CURLM* multi_ = nullptr;
  TransferList<Transfer> transfers_;
  std::vector<pollfd> sockets_;  // what curl waits for on each socket
  std::vector<pollfd> ready_;    // this frame's look at them
  size_t next_ = 0;
  Clock::time_point frameStart_;
  bool acted_ = false;
  double actionUs_ = 40;
  bool timerDue_ = false;
  Clock::time_point timerAt_;
};

}  // namespace

std::unique_ptr<HttpBackend> CreateCurlHttpBackend() { return std::make_unique<CurlHttpBackend>(); }

}  // namespace platform
#endif
