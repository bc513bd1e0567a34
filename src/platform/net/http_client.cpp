/*
 * Carries GET requests from start to final result: the backend does the transfer, a background
 * worker decodes pictures. Start hands the request to the backend and lists it in pending_; Poll,
 * hooked to the LatchInput phase, advances transfers, hands arrived pictures to the worker and
 * drops finished entries.
 */
#include "platform/net/http_client.h"

#include <algorithm>
#include <chrono>

#include "platform/core/background_work.h"
#include "platform/render/texture.h"

namespace platform {

HttpClient::HttpClient(Engine& engine) : engine_(engine), backend_(
#ifdef __EMSCRIPTEN__
      CreateFetchHttpBackend()
#else
      CreateCurlHttpBackend()
#endif
      ) {
  // Transfers move on before anything else in the frame, so a routine waiting on a request that
  // finished now resumes in this frame's scheduled work.
  hookId_ = engine_.AddPhaseHook(EnginePhase::LatchInput, [this] { Poll(); });
}

HttpClient::~HttpClient() {
  engine_.RemovePhaseHook(hookId_);
  for (auto& p : pending_) backend_->Cancel(p.request);
}

HttpRequestPtr HttpClient::GetText(std::string url, HttpLimits limits) {
  return Start(std::move(url), HttpRequest::Kind::Text, limits);
}

HttpRequestPtr HttpClient::GetTexture(std::string url, HttpLimits limits) {
  return Start(std::move(url), HttpRequest::Kind::Picture, limits);
}

HttpRequestPtr HttpClient::Start(std::string url, HttpRequest::Kind kind, HttpLimits limits) {
  auto request = std::make_shared<HttpRequest>(std::move(url), kind, limits);
  backend_->Start(request);
  // A backend may fail a request inside Start; it is then returned already done and never polled.
  if (!request->isDone()) pending_.push_back(Pending{request, {}});
  return request;
}

void HttpClient::Cancel(const HttpRequestPtr& request) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.request == request; });
  // A request that has already finished keeps its result.
  if (it == pending_.end()) return;
  backend_->Cancel(request);
  pending_.erase(it);
  request->result = HttpResult::ConnectionError;
  request->error = "cancelled";
}

void HttpClient::Poll() {
  if (pending_.empty()) return;
  backend_->Poll();
  for (size_t i = 0; i < pending_.size();) {
    Pending& p = pending_[i];
    HttpRequest& r = *p.request;
    if (!r.isDone() && !p.decoding.valid()) {
      ++i;
      continue;
    }
    if (r.kind == HttpRequest::Kind::Picture && r.succeeded() && !p.decoding.valid()) {
      // The transfer is in; the picture is decoded on a worker and the request finishes when it is.
      r.result = HttpResult::InProgress;
      auto decode = [body = std::move(r.text), side = r.limits.maxPictureSide] {
        Decoded d;
        d.texture = DecodePicture(body, side, d.error);
        return d;
      };
      p.decoding = BackgroundWork::Submit(std::move(decode));
      r.text.clear();
    }
    if (p.decoding.valid()) {
      // A zero wait only asks whether the worker is done; the frame never blocks on it.
      if (p.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ++i;
        continue;
      }
      Decoded d = p.decoding.get();
      r.texture = std::move(d.texture);
      r.result = r.texture ? HttpResult::Success : HttpResult::DataProcessingError;
      r.error = std::move(d.error);
    }
    // The next entry slides into slot i, so i is not advanced here.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

size_t HttpClient::inFlight() const { return pending_.size(); }

void HttpClient::SetBackend(std::unique_ptr<HttpBackend> backend) {
  // Ends every open request, including pictures still decoding, so that routines waiting on them
  // resume; the old backend must drop its transfers before it is replaced.
  for (auto& p : pending_) {
    backend_->Cancel(p.request);
    p.request->result = HttpResult::ConnectionError;
    p.request->error = "cancelled";
  }
  pending_.clear();
  backend_ = std::move(backend);
}

}  // namespace platform
