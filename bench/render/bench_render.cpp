// Cost of drawing a full board (7 x 8 bricks with number labels, 500 balls), of the battle band of
// a running fight, of the title card and of a whole game frame with a volley of 500 balls in
// flight, against an empty frame (cameras only) drawn in the same run on the same context. The
// title card and the volley are also given against a full board frame measured in the same run
// (ratio_vs_board_frame; goals: title <= 1, volley <= 2 with the renderer's own defaults).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"

#include "alloc_counter.h"
#include "game_scene.h"
#include "options.h"
#include "volley_stage.h"

using namespace platform;

namespace {

struct Stage {
  std::unique_ptr<Engine> engine;
  Renderer* renderer = nullptr;
  std::string error;

  Stage() {
    EngineConfig c;
    c.headless = false;
    engine = std::make_unique<Engine>(c);
    auto& r = engine->Service<Renderer>();
    if (r.CreateOffscreen(&error)) renderer = &r;
    GameObject* cam = engine->scene().CreateGameObject("Board Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 6.4f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    cam->transform()->SetPosition({3.5f, -3.5f, -10});
  }

  void BuildBoard(bool bricks = true, bool balls = true) {
    for (int y = 0; y < 8 && bricks; ++y) {
      for (int x = 0; x < 7; ++x) {
        auto mat = Material::Create(ShaderKind::Lit, Color{0.2f + 0.1f * x, 0.9f - 0.1f * y, 0.5f});
        GameObject* brick = CreatePrimitive(PrimitiveType::Cube, "Brick", nullptr, mat);
        brick->transform()->SetPosition({x * 1.0f, -y * 1.0f, 0});
        brick->transform()->SetLocalScale({0.95f, 0.95f, 0.95f});
        GameObject* label = engine->scene().CreateGameObject("Number", brick->transform());
        label->transform()->SetLocalPosition({0, 0, -0.6f});
        auto* t = label->AddComponent<TextMesh>();
        t->text = std::to_string(1 + x * 8 + y);
        t->characterSize = 0.4f;
        t->outlineWidth = 0.08f;
      }
    }
    auto ballMat = Material::Create(ShaderKind::Unlit, Color::white());
    for (int i = 0; i < 500 && balls; ++i) {
      GameObject* ball = CreatePrimitive(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Disc, "Ball", nullptr, ballMat);
      ball->transform()->SetPosition({(i % 25) * 0.28f, -8.0f + (i / 25) * 0.05f, -0.2f});
      ball->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    }
  }

  // False, with the benchmark skipped, when no GL context could be made here.
  bool Ready(benchmark::State& state) const {
    if (!renderer) state.SkipWithError(("no GL context: " + error).c_str());
    return renderer != nullptr;
  }

  // The empty frame's cost, measured before the game is built; the stand-in board camera then
  // leaves the frame to the game's own cameras.
  double EmptyFrameBeforeGame() {
    SecondsPerFrame(5);  // warm up: shaders, targets
    const double empty = SecondsPerFrame(60);
    engine->scene().Find("Board Camera")->SetActive(false);
    return empty;
  }

  double SecondsPerFrame(int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      renderer->RenderFrame();
      renderer->Finish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
  }

  struct FrameCost {
    double seconds = 0;      // per frame
    double cpuSeconds = 0;   // per frame, every thread of the process (the rasteriser's too)
    double allocations = 0;  // heap allocations per frame, game step and drawing
  };
  // The benchmark's timed loop, with `step` (the game's own frame, when it plays) run before
  // each drawing.
  template <class Step>
  FrameCost TimeFrames(benchmark::State& state, Step step) {
    double total = 0;
    int64_t frames = 0, allocations = 0;
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
      alloccount::Reset();
      alloccount::SetCounting(true);
      auto t0 = std::chrono::steady_clock::now();
      step();
      renderer->RenderFrame();
      renderer->Finish();
      total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      alloccount::SetCounting(false);
      allocations += alloccount::Count();
      ++frames;
    }
    if (frames == 0) return {};
    const FrameCost cost{total / frames, (ProcessCpuSeconds() - cpu0) / frames, static_cast<double>(allocations) / frames};
    // CPU time of all threads hardly changes with the machine's load, unlike the wall clock.
    state.counters["cpu_ms_all_threads"] = cost.cpuSeconds * 1e3;
    return cost;
  }
  static double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  }
  FrameCost TimeFrames(benchmark::State& state) {
    return TimeFrames(state, [] {});
  }
};

// Seconds per frame of the full board (bricks and balls), drawn on a stage of its own: the
// reference the whole-game frames are given against.
double FullBoardFrame() {
  Stage s;
  if (!s.renderer) return 0;
  s.SecondsPerFrame(5);
  s.BuildBoard();
  s.SecondsPerFrame(5);
  return s.SecondsPerFrame(60);
}

void BM_EmptyFrame(benchmark::State& state) {
  Stage s;
  if (!s.Ready(state)) return;
  s.TimeFrames(state);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// range(0): 3 = bricks and balls, 1 = bricks only, 2 = balls only.
void BM_BoardFrame(benchmark::State& state) {
  Stage s;
  if (!s.Ready(state)) return;
  s.SecondsPerFrame(5);  // warm up: shaders, targets
  double empty = s.SecondsPerFrame(60);
  s.BuildBoard(state.range(0) & 1, state.range(0) & 2);
  s.SecondsPerFrame(5);  // glyphs baked, meshes uploaded
  const double frame = s.TimeFrames(state).seconds;
  const RenderStats& st = s.renderer->stats();
  state.counters["ratio_vs_empty_frame"] = frame / empty;
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["instances"] = st.instances;
  state.counters["glyphs"] = st.glyphs;
}
BENCHMARK(BM_BoardFrame)->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The battle of a fight at level range(0) (levels 1 to 5 bring the five monsters), the board
// camera and the screens switched off, a few seconds into the fight.
void BM_BattleFrame(benchmark::State& state) {
  Stage s;
  if (!s.Ready(state)) return;
  const double empty = s.EmptyFrameBeforeGame();

  volleyra_app::Options o;
  o.bot = true;
  o.level = static_cast<int>(state.range(0));
  o.dataDir = "/tmp/volleyra-bench-render";
  std::string error;
  auto game = volleyra_app::GameScene::Build(*s.engine, o, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 240; ++i) {
    game->BeforeFrame();
    s.engine->Frame(1.0f / 60.0f);
  }
  for (platform::Camera* cam : platform::Camera::allCameras())
    if (!(cam->cullingMask & (1u << 16))) cam->SetEnabled(false);  // the battle draws on layer 16
  for (const auto& go : s.engine->scene().objects())
    if (auto* canvas = go->GetComponent<platform::Canvas>()) canvas->SetEnabled(false);
  s.SecondsPerFrame(5);
  const double frame = s.TimeFrames(state).seconds;
  const RenderStats& st = s.renderer->stats();
  state.counters["ratio_vs_empty_frame"] = frame / empty;
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["instances"] = st.instances;
  state.counters["triangles"] = st.triangles;
  state.counters["particles"] = st.particles;
}
BENCHMARK(BM_BattleFrame)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// The title card as a player first sees it: the whole game built with its defaults and left on
// its first screen, every camera and canvas as the game set them, frames played and drawn.
void BM_TitleFrame(benchmark::State& state) {
  const double board = FullBoardFrame();
  Stage s;
  if (!s.Ready(state)) return;
  const double empty = s.EmptyFrameBeforeGame();
  volleyra_app::Options o;
  o.dataDir = "/tmp/volleyra-bench-title";
  std::string error;
  auto game = volleyra_app::GameScene::Build(*s.engine, o, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto step = [&] {
    game->BeforeFrame();
    s.engine->Frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 120; ++i) {  // the title's entrance played, glyphs baked
    step();
    s.renderer->RenderFrame();
  }
  s.renderer->Finish();
  const double frame = s.TimeFrames(state, step).seconds;
  const RenderStats& st = s.renderer->stats();
  state.counters["ratio_vs_empty_frame"] = frame / empty;
  state.counters["ratio_vs_board_frame"] = board > 0 ? frame / board : 0.0;
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["triangles"] = st.triangles;
  state.counters["particles"] = st.particles;
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

// A volley of 500 balls on the real board, drawn: trails, hit flashes, bursts, flashes and
// floating labels all busy (bench/support/volley_stage.h). Counts the heap allocations of a whole
// frame, game step and drawing (goal 0), and its cost against the empty frame.
void BM_VolleyFrame(benchmark::State& state) {
  const double board = FullBoardFrame();
  Stage s;
  if (!s.Ready(state)) return;
  const double empty = s.EmptyFrameBeforeGame();
  benchsupport::VolleyStage volley;
  std::string error;
  if (!volley.Build(*s.engine, static_cast<int>(state.range(0)), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 200; ++i) {  // warm up: every pool slot used, every buffer at its steady size
    volley.Step();
    s.renderer->RenderFrame();
  }
  const Stage::FrameCost cost = s.TimeFrames(state, [&] { volley.Step(); });
  const RenderStats& st = s.renderer->stats();
  state.counters["allocs_per_frame"] = cost.allocations;
  state.counters["balls_in_flight"] = volley.ballsInFlight();
  state.counters["ratio_vs_empty_frame"] = cost.seconds / empty;
  state.counters["ratio_vs_board_frame"] = board > 0 ? cost.seconds / board : 0.0;
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["particles"] = st.particles;
}
BENCHMARK(BM_VolleyFrame)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
