// What the balance tool costs: whole headless fights in one process, as the simulator's workers
// play them. Reported per fight: fights per CPU second and game seconds per CPU second; the
// searching player is also given as a ratio against the rule player's fight of the same level and
// seed, measured in the same run.
//
// BM_FightFrame plays one headless rule-bot fight (level 30, seed 3) frame by frame and reports,
// over its frames 2,000 to 12,000:
//   ratio_vs_empty_frame   a fight frame / an empty engine frame measured in the same run, CPU
//                          time of the thread                                              (goal <= 60)
//   allocs_per_frame       heap allocations (operator new) per frame after the warm-up       (goal 0)
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "SimData.h"
#include "SimFight.h"
#include "alloc_counter.h"
#include "board/BoardData.h"
#include "game_scene.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/device/random.h"

using namespace volleyra_sim;

namespace {

const std::string& DataDir() {
  static const std::string dir = [] {
    std::string out = (std::filesystem::temp_directory_path() / "volleyra-bench-sim").string();
    std::string error;
    if (!SimData::Prepare(Corvane::Volleyra::BoardData::ConfigDir(), "", {}, out, error)) std::abort();
    return out;
  }();
  return dir;
}

// CPU seconds of this thread: on a shared machine, time spent waiting for a core is not counted.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds and game seconds of one fight.
void Fight(const FightSpec& fight, double& cpu, double& game) {
  FightRow row;
  std::string error;
  const double start = ThreadSeconds();
  if (!SimFight::Run(fight, DataDir(), 60LL * 60 * 60, row, error)) std::abort();
  cpu = ThreadSeconds() - start;
  game = row.gameSeconds;
}

void Report(benchmark::State& state, int64_t fights, double cpu, double game) {
  state.counters["fights_per_cpu_second"] = fights / cpu;
  state.counters["game_x_realtime"] = game / cpu;
}

void BM_FightRule(benchmark::State& state) {
  double wall = 0, game = 0;
  int64_t n = 0;
  for (auto _ : state) {
    double w, g;
    Fight({static_cast<int>(state.range(0)), static_cast<unsigned>(1 + n % 8), "rule", 0.0f}, w, g);
    wall += w, game += g, ++n;
  }
  Report(state, n, wall, game);
}
BENCHMARK(BM_FightRule)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_FightSearch(benchmark::State& state) {
  double wall = 0, game = 0, ruleWall = 0, ruleGame = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const int level = static_cast<int>(state.range(0));
    const unsigned seed = static_cast<unsigned>(1 + n % 8);
    double w, g;
    Fight({level, seed, "search", 1.0f}, w, g);
    wall += w, game += g, ++n;
    state.PauseTiming();
    Fight({level, seed, "rule", 0.0f}, w, g);
    ruleWall += w, ruleGame += g;
    state.ResumeTiming();
  }
  Report(state, n, wall, game);
  // CPU time per game second of the searching player over that of the rule player (goal <= 1.5).
  state.counters["cost_vs_rule"] = (wall / game) / (ruleWall / ruleGame);
}
// Level 0: Survival.
BENCHMARK(BM_FightSearch)->Arg(1)->Arg(15)->Arg(30)->Arg(0)->Unit(benchmark::kMillisecond);

// CPU seconds per frame of an engine with nothing in it, the reference of BM_FightFrame.
double EmptyEngineFrame() {
  platform::Engine engine;
  for (int i = 0; i < 1000; ++i) engine.Frame(SimFight::kFrameSeconds);
  constexpr int kFrames = 200000;
  const double start = ThreadSeconds();
  for (int i = 0; i < kFrames; ++i) engine.Frame(SimFight::kFrameSeconds);
  return (ThreadSeconds() - start) / kFrames;
}

void BM_FightFrame(benchmark::State& state) {
  constexpr int kWarmUp = 2000, kMeasured = 10000;
  double seconds = 0, empty = 0;
  int64_t frames = 0, allocations = 0;
  for (auto _ : state) {
    const FightSpec fight{30, 3, "rule", 0, false};
    platform::Engine engine(SimFight::EngineConfigFor(fight));
    platform::Random::InitState(fight.seed);
    const volleyra_app::Options o = SimFight::OptionsFor(fight, DataDir());
    std::string error;
    auto game = volleyra_app::GameScene::Build(engine, o, error);
    if (!game) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < kWarmUp && !game->finished(); ++i) {
      game->BeforeFrame();
      engine.Frame(SimFight::kFrameSeconds);
    }
    alloccount::Reset();
    const double start = ThreadSeconds();
    for (int i = 0; i < kMeasured && !game->finished(); ++i, ++frames) {
      alloccount::SetCounting(true);
      game->BeforeFrame();
      engine.Frame(SimFight::kFrameSeconds);
      alloccount::SetCounting(false);
    }
    seconds += ThreadSeconds() - start;
    allocations += alloccount::Count();
    state.PauseTiming();
    empty += EmptyEngineFrame();
    state.ResumeTiming();
  }
  if (frames == 0) return;
  state.counters["frames"] = static_cast<double>(frames) / state.iterations();
  state.counters["ns_per_frame"] = seconds / frames * 1e9;
  state.counters["ratio_vs_empty_frame"] = (seconds / frames) / (empty / state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_FightFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
