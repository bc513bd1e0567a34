// The HTTP client against a server on 127.0.0.1: what a routine gets back for good answers and for
// every way a server can misbehave, and that a slow server never holds up a frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"
#include "loopback_server.h"
#include "platform/net/http_client.h"
#include "platform/render/texture.h"

namespace {

using platform::HttpClient;
using platform::HttpLimits;
using platform::HttpRequestPtr;
using platform::HttpResult;
using testsupport::LoopbackReply;
using testsupport::PumpUntil;

std::string PngOf(int w, int h) {
  platform::Texture2D t(w, h);
  auto bytes = t.EncodePNG();
  return std::string(bytes.begin(), bytes.end());
}

// A PNG whose header claims an enormous picture; only the header is real.
std::string HugePngHeader() {
  std::string png = PngOf(4, 4);
  // IHDR's width and height follow the signature (8), the chunk length (4) and the type (4).
  const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};  // 100000
  for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<char>(side[i]), png[20 + i] = static_cast<char>(side[i]);
  return png;
}

class HttpClientTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server.Route("/list.json", LoopbackReply{200, R"({"Games":[]})", "application/json"});
    server.Route("/avatar.png", LoopbackReply{200, PngOf(180, 180), "image/png"});
    server.Route("/missing", LoopbackReply{404, "no"});
    server.Route("/text.png", LoopbackReply{200, "<html>not a picture</html>", "image/png"});
    server.Route("/huge.png", LoopbackReply{200, HugePngHeader(), "image/png"});
    server.Route("/big", LoopbackReply{200, std::string(1u << 20, 'x')});
    server.Route("/silent", LoopbackReply{200, "late", "text/plain", "", 700});
    server.Route("/loop", LoopbackReply{302, "", "text/plain", "/loop"});
    server.Route("/to-file", LoopbackReply{302, "", "text/plain", "file:///etc/passwd"});
    server.Route("/moved", LoopbackReply{301, "", "text/plain", "/list.json"});
    server.Start();
  }

  HttpRequestPtr Finish(HttpRequestPtr r) {
    EXPECT_TRUE(PumpUntil(engine(), [&] { return r->isDone(); })) << r->url;
    return r;
  }

  testsupport::LoopbackServer server;
};

TEST_F(HttpClientTest, TextAndPicturesArriveAndRedirectsWithinHttpAreFollowed) {
  auto text = Finish(HttpClient::Get().GetText(server.Url("/moved")));
  EXPECT_EQ(text->result, HttpResult::Success) << text->error;
  EXPECT_EQ(text->text, R"({"Games":[]})");

  auto picture = Finish(HttpClient::Get().GetTexture(server.Url("/avatar.png")));
  ASSERT_EQ(picture->result, HttpResult::Success) << picture->error;
  ASSERT_TRUE(picture->texture);
  EXPECT_EQ(picture->texture->width(), 180);
  EXPECT_EQ(picture->texture->height(), 180);
  EXPECT_EQ(HttpClient::Get().inFlight(), 0u);
}

TEST_F(HttpClientTest, EveryFailureEndsTheRequestWithItsKind) {
  // A small body cap for every case, a short wait for the silent server only.
  HttpLimits limits;
  limits.maxBodyBytes = 64u << 10;
  HttpLimits shortWait = limits;
  shortWait.totalTimeoutMs = 300;
  struct Case {
    const char* path;
    bool picture;
    HttpResult expected;
  } cases[] = {
      {"/missing", false, HttpResult::ProtocolError},
      {"/big", false, HttpResult::DataProcessingError},
      {"/text.png", true, HttpResult::DataProcessingError},
      {"/huge.png", true, HttpResult::DataProcessingError},
      {"/silent", false, HttpResult::ConnectionError},
      {"/loop", false, HttpResult::ConnectionError},
      {"/to-file", false, HttpResult::ConnectionError},
  };
  for (const Case& c : cases) {
    HttpLimits l = std::string(c.path) == "/silent" ? shortWait : limits;
    auto r = c.picture ? HttpClient::Get().GetTexture(server.Url(c.path), l) : HttpClient::Get().GetText(server.Url(c.path), l);
    Finish(r);
    EXPECT_EQ(r->result, c.expected) << c.path << ": " << r->error;
    EXPECT_FALSE(r->error.empty()) << c.path;
    EXPECT_FALSE(r->texture) << c.path;
  }
  // Nothing answers on a closed port.
  int port = server.port();
  server.Stop();
  auto refused = Finish(HttpClient::Get().GetText("http://127.0.0.1:" + std::to_string(port) + "/list.json"));
  EXPECT_EQ(refused->result, HttpResult::ConnectionError);
  // Only web addresses are fetched at all.
  auto local = Finish(HttpClient::Get().GetText("file:///etc/hostname"));
  EXPECT_EQ(local->result, HttpResult::ConnectionError);
  EXPECT_TRUE(local->text.empty());
}

// A routine waits on the request and resumes on the main thread in the frame it finished; the
// frames meanwhile are not held up by a server that takes its time.
class Waiter : public platform::ComponentOf<Waiter> {
 public:
  std::string url;
  std::string got;
  int64_t resumedFrame = -1;
  void Start() override { StartCoroutine(Fetch()); }
  platform::Routine Fetch() {
    auto r = HttpClient::Get().GetText(url);
    co_await platform::WaitForRequest(r);
    got = r->text;
    resumedFrame = platform::Engine::Current().time().frameCount;
  }
};

TEST_F(HttpClientTest, AWaitingRoutineResumesWhenTheSlowAnswerArrives) {
  server.Stop();
  testsupport::LoopbackServer slow;
  slow.Route("/slow", LoopbackReply{200, "done", "text/plain", "", 400});
  slow.Start();
  auto* w = Make("Waiter")->AddComponent<Waiter>();
  w->url = slow.Url("/slow");
  int64_t firstFrame = engine().time().frameCount;
  ASSERT_TRUE(PumpUntil(engine(), [&] { return w->resumedFrame >= 0; }));
  EXPECT_EQ(w->got, "done");
  // The answer took 400 ms and the frames went on meanwhile, each a millisecond apart.
  EXPECT_GT(w->resumedFrame - firstFrame, 20);
}

// Transfers start one per frame and a frame acts on a few ready sockets at a time, taking them in
// turn: a long answer that is always readable must not hold the others back, and a request
// cancelled before it started costs the others nothing.
TEST_F(HttpClientTest, ManyRequestsAtOnceAllFinishInTurnAndOneCancelledBeforeItStartsIsDropped) {
  server.Route("/long", LoopbackReply{200, std::string(200u << 10, 'x'), "text/plain", "", 0, 1024});
  server.Route(R"(/small/(\d+)\.png)", LoopbackReply{200, PngOf(64, 64), "image/png"});
  auto longest = HttpClient::Get().GetText(server.Url("/long"));
  std::vector<HttpRequestPtr> pictures;
  for (int i = 0; i < 10; ++i) pictures.push_back(HttpClient::Get().GetTexture(server.Url("/small/" + std::to_string(i) + ".png")));
  HttpClient::Get().Cancel(pictures.back());
  pictures.pop_back();
  EXPECT_EQ(HttpClient::Get().inFlight(), 10u);
  auto allIn = [&] { return std::all_of(pictures.begin(), pictures.end(), [](auto& r) { return r->isDone(); }); };
  ASSERT_TRUE(PumpUntil(engine(), allIn));
  EXPECT_FALSE(longest->isDone()) << "the long answer took every turn";
  for (auto& r : pictures) {
    EXPECT_EQ(r->result, HttpResult::Success) << r->url << ": " << r->error;
    ASSERT_TRUE(r->texture) << r->url;
    EXPECT_EQ(r->texture->width(), 64);
  }
  EXPECT_EQ(server.hits(R"(/small/(\d+)\.png)"), 9);
  Finish(longest);
  EXPECT_EQ(longest->result, HttpResult::Success) << longest->error;
  EXPECT_EQ(longest->text.size(), 200u << 10);
}

// A server that keeps connections alive gets a list's pictures over two connections, not one each.
TEST_F(HttpClientTest, PicturesFromOneServerShareTwoKeptAliveConnections) {
  testsupport::LoopbackServer keeping;
  keeping.Route(R"(/small/(\d+)\.png)", LoopbackReply{200, PngOf(64, 64), "image/png", "", 0, 1024});
  keeping.KeepAlive(1);  // Stop() waits this long for the client's idle connections
  keeping.Start();
  std::vector<HttpRequestPtr> pictures;
  for (int i = 0; i < 8; ++i) pictures.push_back(HttpClient::Get().GetTexture(keeping.Url("/small/" + std::to_string(i) + ".png")));
  auto allIn = [&] { return std::all_of(pictures.begin(), pictures.end(), [](auto& r) { return r->isDone(); }); };
  ASSERT_TRUE(PumpUntil(engine(), allIn));
  for (auto& r : pictures) EXPECT_EQ(r->result, HttpResult::Success) << r->url << ": " << r->error;
  EXPECT_EQ(keeping.hits(R"(/small/(\d+)\.png)"), 8);
  EXPECT_EQ(keeping.connections(), 2);
}

TEST_F(HttpClientTest, ACancelledTransferReportsNothingLaterAndTeardownMidTransferIsClean) {
  server.Route("/slow", LoopbackReply{200, "late", "text/plain", "", 300});
  auto r = HttpClient::Get().GetText(server.Url("/slow"));
  PumpUntil(engine(), [] { return false; }, std::chrono::milliseconds(50));
  ASSERT_FALSE(r->isDone());
  HttpClient::Get().Cancel(r);
  EXPECT_EQ(r->result, HttpResult::ConnectionError);
  EXPECT_EQ(HttpClient::Get().inFlight(), 0u);
  // The answer still comes in on the wire; the request keeps its end.
  PumpUntil(engine(), [] { return false; }, std::chrono::milliseconds(400));
  EXPECT_EQ(r->error, "cancelled");
  EXPECT_TRUE(r->text.empty());
  // The engine goes away with this one still on the wire.
  auto pending = HttpClient::Get().GetText(server.Url("/slow"));
  PumpUntil(engine(), [] { return false; }, std::chrono::milliseconds(20));
  EXPECT_FALSE(pending->isDone());
}

}  // namespace
