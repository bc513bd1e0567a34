#pragma once
// An HTTP server on 127.0.0.1 for tests that talk to the network: routes are added before Start(),
// the port is picked free, and the server stops when the object goes.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Engine;
}

namespace testsupport {

struct LoopbackReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::string location;       // a redirect target when set
  int delayMs = 0;            // wait before answering
  int trickleBytesPerMs = 0;  // > 0: send the body slowly, in small pieces
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();

  // A fixed reply, or one computed per request.
  void Route(const std::string& path, LoopbackReply reply);
  void Route(const std::string& path, std::function<LoopbackReply()> reply);
  // Serves the files of a folder under a path prefix ("/promo" -> folder).
  void Mount(const std::string& prefix, const std::string& folder);
  // Keeps connections open for further requests, as a real server does, until they idle this
  // long (call before Start()). Off by default, so that Stop() never waits on a client's idle
  // connection.
  void KeepAlive(int idleSeconds);
  void Start();
  void Stop();

  std::string Url(const std::string& path) const;
  int port() const { return port_; }
  int hits(const std::string& path) const;
  // Connections the routes' requests came over (each client port counts once).
  int connections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  int keepAliveSeconds_ = 0;
};

// Runs engine frames (real time passes between them) until the predicate holds or the wall-clock
// limit passes; false on the limit.
bool PumpUntil(platform::Engine& engine, const std::function<bool()>& pred,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000), float dt = 1.0f / 60.0f);

}  // namespace testsupport
