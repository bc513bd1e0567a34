// What the balance tool costs: whole headless fights in one process, as the simulator's workers
// play them. Reported per fight: fights per wall second (one core) and game seconds per wall
// second; the searching player is also given as a ratio against the rule player's fight of the
// same level and seed, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "SimData.h"
#include "SimFight.h"
#include "board/BoardData.h"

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

// Wall seconds and game seconds of one fight.
void Fight(const FightSpec& fight, double& wall, double& game) {
  FightRow row;
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  if (!SimFight::Run(fight, DataDir(), 60LL * 60 * 60, row, error)) std::abort();
  wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  game = row.gameSeconds;
}

void Report(benchmark::State& state, int64_t fights, double wall, double game) {
  state.counters["fights_per_second"] = fights / wall;
  state.counters["game_x_realtime"] = game / wall;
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
  // Wall time per game second of the searching player over that of the rule player.
  state.counters["cost_vs_rule"] = (wall / game) / (ruleWall / ruleGame);
}
BENCHMARK(BM_FightSearch)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
