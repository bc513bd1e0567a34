// A volley of 500 balls on the real board, headless: every ball's step, its contacts with walls
// and bricks, the hit flashes and wobbles, the trails and a burst, a flash and a floating "+1" each
// step (see bench/support/volley_stage.h).
//
// Counters:
//   allocs_per_step   heap allocations (operator new) during a whole steady step   (goal 0)
//   balls_in_flight   balls still flying at the end (all of them, or the volley would be ending)
//   ns_per_ball_step  whole engine frame (one fixed step) / balls
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "volley_stage.h"

namespace {

void BM_VolleyStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  platform::Engine engine;
  benchsupport::VolleyStage stage;
  std::string error;
  if (!stage.Build(engine, n, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Warm up: every pool slot used once, every buffer at its steady size.
  for (int i = 0; i < 200; ++i) stage.Step();
  long steps = 0, allocations = 0;
  double ns = 0;
  for (auto _ : state) {
    alloccount::Reset();
    alloccount::SetCounting(true);
    const auto t0 = std::chrono::steady_clock::now();
    stage.Step();
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    alloccount::SetCounting(false);
    allocations += alloccount::Count();
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["balls_in_flight"] = stage.ballsInFlight();
  state.counters["ns_per_ball_step"] = ns / steps / n;
}
BENCHMARK(BM_VolleyStep)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
