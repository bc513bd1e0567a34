#pragma once
// HttpClient: GET requests for the game (text and pictures), served by a backend that the engine
// polls once per frame. Nothing here blocks: a request is started, the frame goes on, and a routine
// that waits on it (`co_await WaitForRequest(request)`) resumes in the frame where it finished, on
// the main thread. The desktop backend is libcurl's multi interface; tests may install their own.
#include <cstddef>
#include <future>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace platform {

class Texture2D;

// Limits of one request. Redirects are followed only to http and https addresses.
struct HttpLimits {
  int connectTimeoutMs = 5000;
  int totalTimeoutMs = 15000;
  size_t maxBodyBytes = 1u << 20;
  int maxRedirects = 5;
  // Pictures larger than this on either side are refused before they are decoded.
  int maxPictureSide = 2048;
};

enum class HttpResult {
  InProgress,
  Success,
  ConnectionError,      // no answer: refused, timed out, too many redirects, bad address
  ProtocolError,        // an answer with an HTTP error status
  DataProcessingError,  // an answer the game cannot use: too large, not a picture
};

class HttpRequest {
 public:
  enum class Kind { Text, Picture };

  HttpRequest(std::string url, Kind kind, HttpLimits limits)
      : url(std::move(url)), kind(kind), limits(limits) {}

  const std::string url;
  const Kind kind;
  const HttpLimits limits;

  HttpResult result = HttpResult::InProgress;
  long responseCode = 0;
  std::string text;                   // the body
  std::shared_ptr<Texture2D> texture;  // Picture requests on success
  std::string error;                  // why it failed, for the log

  bool isDone() const { return result != HttpResult::InProgress; }
  bool succeeded() const { return result == HttpResult::Success; }
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// Where requests go. Start never blocks; Poll moves transfers on and finishes the ones that ended
// (the client then decodes pictures on a worker). Cancel drops a transfer that nobody waits for.
class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  virtual void Start(const HttpRequestPtr& request) = 0;
  virtual void Poll() = 0;
  virtual void Cancel(const HttpRequestPtr& request) = 0;
  virtual size_t inFlight() const = 0;
};

std::unique_ptr<HttpBackend> CreateCurlHttpBackend();
// The browser build's: the page's fetch.
std::unique_ptr<HttpBackend> CreateFetchHttpBackend();

class HttpClient : public EngineService {
 public:
  explicit HttpClient(Engine& engine);
  ~HttpClient() override;

  static HttpClient& Get() { return Engine::Current().Service<HttpClient>(); }

  HttpRequestPtr GetText(std::string url, HttpLimits limits = {});
  HttpRequestPtr GetTexture(std::string url, HttpLimits limits = {});
  void Cancel(const HttpRequestPtr& request);

  // Moves transfers on; the engine calls it at the start of every frame.
  void Poll();
  size_t inFlight() const;

  void SetBackend(std::unique_ptr<HttpBackend> backend);

 private:
  HttpRequestPtr Start(std::string url, HttpRequest::Kind kind, HttpLimits limits);
  Engine& engine_;
  int hookId_ = 0;
  std::unique_ptr<HttpBackend> backend_;
  struct Decoded {
    std::shared_ptr<Texture2D> texture;
    std::string error;
  };
  // Started and not yet finished: on the network, or a picture being decoded on a worker.
  struct Pending {
    HttpRequestPtr request;
    std::future<Decoded> decoding;
  };
  std::vector<Pending> pending_;
};

// Decodes a PNG body into a texture, refusing anything that is not a PNG or is larger than
// maxSide on either side (checked from the header, before any pixel is decoded).
std::shared_ptr<Texture2D> DecodePicture(const std::string& bytes, int maxSide, std::string& error);

// A routine's wait for a request: resumes in the first frame where it has finished.
struct WaitForRequest : WaitUntil {
  explicit WaitForRequest(HttpRequestPtr request)
      : WaitUntil([r = std::move(request)] { return !r || r->isDone(); }) {}
};

}  // namespace platform
