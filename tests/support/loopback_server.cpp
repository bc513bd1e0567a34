/*
 * Runs a small HTTP server on the loopback address, on its own thread, so that tests can make real
 * requests and get scripted replies. Routes and the keep-alive setting are given first, Start()
 * picks a free port and returns once the server is running, and Url() then builds addresses with
 * that port. Handlers count requests and client ports under a mutex that the test's queries share.
 * PumpUntil() keeps the engine running while such replies arrive.
 */
#include "loopback_server.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/core/engine.h"

namespace testsupport {

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  mutable std::mutex mutex;
  std::map<std::string, int> hits;
  std::set<int> clientPorts;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {}
LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Route(const std::string& path, LoopbackReply reply) {
  Route(path, std::function<LoopbackReply()>([reply] { return reply; }));
}

void LoopbackServer::Route(const std::string& path, std::function<LoopbackReply()> make) {
  Impl* impl = impl_.get();
  impl->server.Get(path, [impl, path, make](const httplib::Request& req, httplib::Response& res) {
    {
      // The lock ends before the reply is made, so a delayed one does not hold up the counters or
      // other requests.
      std::lock_guard<std::mutex> lock(impl->mutex);
      ++impl->hits[path];
      impl->clientPorts.insert(req.remote_port);
    }
    LoopbackReply r = make();
    if (r.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
    res.status = r.status;
    if (!r.location.empty()) res.set_header("Location", r.location);
    if (r.trickleBytesPerMs > 0) {
      // The provider runs after this handler has returned, so the body moves into shared storage
      // that the lambda keeps alive.
      auto body = std::make_shared<std::string>(std::move(r.body));
      size_t piece = static_cast<size_t>(r.trickleBytesPerMs);
      res.set_content_provider(body->size(), r.contentType,
                               [body, piece](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // `length` is what is still to be sent: a 10-byte body at 4 bytes
                                 // a step goes out as 4, 4 and 2.
                                 size_t n = std::min(piece, length);
                                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                 sink.write(body->data() + offset, n);
                                 return true;
                               });
    } else {
      res.set_content(r.body, r.contentType);
    }
  });
}

void LoopbackServer::Mount(const std::string& prefix, const std::string& folder) {
  impl_->server.set_mount_point(prefix, folder);
}

void LoopbackServer::KeepAlive(int idleSeconds) { keepAliveSeconds_ = idleSeconds; }

void LoopbackServer::Start() {
  if (keepAliveSeconds_ > 0) {
    impl_->server.set_keep_alive_max_count(1000);
    impl_->server.set_keep_alive_timeout(keepAliveSeconds_);
  } else {
    // One request per connection, so Stop() does not wait out a client's idle keep-alive.
    impl_->server.set_keep_alive_max_count(1);
  }
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // Stop() must not come before the loop runs, or the loop would never hear it.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop() {
  // Lets Stop() run without a Start() or twice, as when the destructor follows a test's own call.
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

// Requests on one kept-alive connection share a client port: three of them are three hits but one
// connection.
int LoopbackServer::connections() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return static_cast<int>(impl_->clientPorts.size());
}

bool PumpUntil(platform::Engine& engine, const std::function<bool()>& pred, std::chrono::milliseconds limit,
               float dt) {
  // The limit is real time, whatever `dt` adds to the game clock, because replies come from real
  // threads.
  auto end = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.Frame(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
