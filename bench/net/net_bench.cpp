// The frame while the More games panel downloads ten avatars from a slow server on 127.0.0.1: the
// longest such frame against the longest idle frame of the same scene over as many frames (goal:
// a ratio under 1.5). Transfers move on inside the frame without ever waiting for the network.
// On a shared machine one run's maximum is often someone else's time slice, so each side takes the
// median of five runs' maxima: a stall the downloads cause happens in every run and still shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "game_scene.h"
#include "loopback_server.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "screens/RecommendedGameItem.h"
#include "screens/RecommentGame.h"
#include "screens/UIManager.h"

namespace {

using Corvane::Volleyra::UIManager;

double FrameSeconds(platform::Engine& engine) {
  auto t0 = std::chrono::steady_clock::now();
  engine.Frame(1.0f / 60.0f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FrameWhileAvatarsDownload(benchmark::State& state) {
  platform::Texture2D picture(180, 180);
  for (size_t i = 0; i < picture.mutablePixels().size(); ++i) picture.mutablePixels()[i] = static_cast<uint8_t>(i * 7);
  auto png = picture.EncodePNG();
  testsupport::LoopbackServer server;
  // About a kilobyte a millisecond: each avatar takes tens of milliseconds to arrive.
  server.Route(R"(/avatar/(\d+)\.png)", testsupport::LoopbackReply{200, std::string(png.begin(), png.end()), "image/png",
                                                                    "", 0, 1024});
  std::string list = "{\"Games\":[";
  server.Start();
  for (int i = 0; i < 10; ++i)
    list += std::string(i ? "," : "") + R"({"Id":"g)" + std::to_string(i) + R"(","Name":"Game )" + std::to_string(i) +
            R"(","PlayStorePackage":"com.x.g)" + std::to_string(i) + R"(","AvatarUrl":")" +
            server.Url("/avatar/" + std::to_string(i) + ".png") + "\"}";
  list += "]}";
  server.Route("/list.json", testsupport::LoopbackReply{200, list, "application/json"});

  std::vector<double> idleMaxima, busyMaxima;
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::TempDir data;
    platform::EngineConfig config;
    config.headless = true;
    config.dataDir = data.str();
    platform::Engine engine(config);
    volleyra_app::Options o;
    o.headless = true;
    o.promoUrl = server.Url("/list.json");
    std::string error;
    auto game = volleyra_app::GameScene::Build(engine, o, error);
    if (!game) {
      state.SkipWithError(error.c_str());
      return;
    }
    UIManager* ui = UIManager::Instantiate.get();
    auto loaded = [&] { return ui->recommentGame && ui->recommentGame->IsGotRecommend; };
    testsupport::PumpUntil(engine, loaded);
    auto settled = [&] {
      for (auto* item : ui->recommendedGamePanel->gameObject()->GetComponentsInChildren<RecommendedGameItem>())
        if (!item->avatarSettled()) return false;
      return true;
    };
    // A first showing warms the panel (texts laid out, connections made); the cache is then
    // emptied so that the next showing downloads every avatar again.
    ui->DisplayRecommendedGamePanel(true);
    testsupport::PumpUntil(engine, settled, std::chrono::seconds(10));
    for (int i = 0; i < 10; ++i) std::filesystem::remove(RecommendedGameItem::CachePath("g" + std::to_string(i)));
    const int kFrames = 300;
    double idle = 0;
    for (int i = 0; i < kFrames; ++i) {
      idle = std::max(idle, FrameSeconds(engine));
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    state.ResumeTiming();
    ui->DisplayRecommendedGamePanel(false);
    ui->DisplayRecommendedGamePanel(true);
    double busy = 0;
    int frames = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!settled() || frames < kFrames) && std::chrono::steady_clock::now() < deadline) {
      double f = FrameSeconds(engine);
      busy = std::max(busy, f);
      ++frames;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    state.PauseTiming();
    idleMaxima.push_back(idle);
    busyMaxima.push_back(busy);
    game.reset();
    state.ResumeTiming();
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double idle = median(idleMaxima), busy = median(busyMaxima);
  state.counters["idle_frame_ms"] = idle * 1000;
  state.counters["download_frame_ms"] = busy * 1000;
  state.counters["longest_frame_ratio"] = idle > 0 ? busy / idle : 0;
}
BENCHMARK(BM_FrameWhileAvatarsDownload)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
