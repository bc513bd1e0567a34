// The frame while the More games panel downloads ten avatars from a slow server on 127.0.0.1: the
// longest such frame against the longest idle frame of the same scene over as many frames (goal: a
// ratio under 1.5). The panel opens over the title card, as it does in the game (from the
// free-coins panel); no fight runs behind it. Transfers move on inside the frame, on the main
// thread, within the HTTP backend's budget; the server keeps its connections alive, as real ones
// do, so the warm-up's connections serve the measured downloads. The downloads' side lasts until
// nothing of them is left: no transfer in flight, the worker's decodes and cache writes done, and
// three seconds of frames for their results to come back and the panel to finish showing them.
// Only then is the idle side measured, so none of the downloads' tail lands in it and flatters the
// ratio. Both sides start by showing the panel afresh inside a frame, as a click does (the idle
// side's avatars from the cache), so the frame that lays the panel out is on both sides and the
// difference is the downloads'. The longest frames after that showing are reported as well.
// On a shared machine a frame is often cut by someone else's time slice: such frames are left out on
// both sides (and counted), and each side takes the median of five runs' maxima, so a stall the
// downloads cause, which happens in every run, still shows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "game_scene.h"
#include "loopback_server.h"
#include "platform/core/background_work.h"
#include "platform/net/http_client.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "screens/RecommendedGameItem.h"
#include "screens/RecommentGame.h"
#include "screens/UIManager.h"

namespace {

using Corvane::Volleyra::UIManager;

long InvoluntarySwitches() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nivcsw;
}

// One frame's wall time, or -1 when the scheduler took the thread off the processor meanwhile:
// that time is another program's, not the frame's. A frame that waits of its own accord (on a
// lock, the disk or the network) is a voluntary switch and still counts in full.
double FrameSeconds(platform::Engine& engine, int& preempted) {
  const long before = InvoluntarySwitches();
  auto t0 = std::chrono::steady_clock::now();
  engine.Frame(1.0f / 60.0f);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (InvoluntarySwitches() == before) return seconds;
  ++preempted;
  return -1;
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
  server.KeepAlive(2);
  server.Start();
  for (int i = 0; i < 10; ++i)
    list += std::string(i ? "," : "") + R"({"Id":"g)" + std::to_string(i) + R"(","Name":"Game )" + std::to_string(i) +
            R"(","PlayStorePackage":"com.x.g)" + std::to_string(i) + R"(","AvatarUrl":")" +
            server.Url("/avatar/" + std::to_string(i) + ".png") + "\"}";
  list += "]}";
  server.Route("/list.json", testsupport::LoopbackReply{200, list, "application/json"});

  std::vector<double> idleMaxima, busyMaxima, idleAfterShowMaxima, busyAfterShowMaxima;
  int preempted = 0, measured = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::TempDir data;
    platform::EngineConfig config;
    config.headless = true;
    config.dataDir = data.str();
    platform::Engine engine(config);
    volleyra_app::Options o;  // not a headless demo: the game stays on its title card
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
    // The panel is shown inside a frame, where the player's click shows it.
    bool showNext = false;
    const int showHook = engine.AddPhaseHook(platform::EnginePhase::LatchInput, [&] {
      if (!showNext) return;
      showNext = false;
      ui->DisplayRecommendedGamePanel(false);
      ui->DisplayRecommendedGamePanel(true);
    });
    // Two showings warm the panel: one downloads (texts laid out, connections made), one takes
    // the avatars from the cache, as the idle side will. The cache is then emptied so that the
    // measured showing downloads every avatar again.
    for (int warm = 0; warm < 2; ++warm) {
      showNext = true;
      testsupport::PumpUntil(engine, [&] { return !showNext && settled(); }, std::chrono::seconds(10));
    }
    for (int i = 0; i < 10; ++i) std::filesystem::remove(RecommendedGameItem::CachePath("g" + std::to_string(i)));
    const int kFrames = 300;
    state.ResumeTiming();
    showNext = true;
    double busy = 0, busyAfterShow = 0;
    int frames = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto frame = [&] {
      const double seconds = FrameSeconds(engine, preempted);
      busy = std::max(busy, seconds);
      if (frames > 0) busyAfterShow = std::max(busyAfterShow, seconds);
      ++frames;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    };
    while ((!settled() || platform::HttpClient::Get().inFlight() > 0 || frames < kFrames) &&
           std::chrono::steady_clock::now() < deadline)
      frame();
    platform::BackgroundWork::WaitIdle();
    for (int i = 0; i < 180; ++i) frame();
    state.PauseTiming();
    // The idle side: the same scene, the panel shown again with its avatars from the cache, over
    // as many frames as the downloads took, each measured the same way.
    double idle = 0, idleAfterShow = 0;
    showNext = true;
    for (int i = 0; i < frames; ++i) {
      const double seconds = FrameSeconds(engine, preempted);
      idle = std::max(idle, seconds);
      if (i > 0) idleAfterShow = std::max(idleAfterShow, seconds);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    measured += 2 * frames;
    engine.RemovePhaseHook(showHook);
    idleMaxima.push_back(idle);
    busyMaxima.push_back(busy);
    idleAfterShowMaxima.push_back(idleAfterShow);
    busyAfterShowMaxima.push_back(busyAfterShow);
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
  // The same, leaving out the frame that shows the panel on each side: what the downloads' frames
  // cost against the panel standing still.
  state.counters["download_frame_after_show_ms"] = median(busyAfterShowMaxima) * 1000;
  state.counters["idle_frame_after_show_ms"] = median(idleAfterShowMaxima) * 1000;
  state.counters["preempted_frame_share"] = measured > 0 ? static_cast<double>(preempted) / measured : 0;
}
BENCHMARK(BM_FrameWhileAvatarsDownload)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
