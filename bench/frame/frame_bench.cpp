// The engine's own per-frame cost: many idle components, many waiting routines, and the number of
// heap allocations in a frame where nothing is created or destroyed (goal: none).
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "platform/core/engine.h"

using namespace platform;

namespace {

// Does no work of its own in Update, so a scene full of these costs what the engine spends on
// reaching them.
class Idle : public ComponentOf<Idle> {
 public:
  // Makes the pointer count as used, so the optimizer cannot treat the body as empty.
  void Update() override { benchmark::DoNotOptimize(this); }
};

class Sleeper : public ComponentOf<Sleeper> {
 public:
  Routine Sleep() {
    // An hour is 216,000 frames of 1/60 s, far beyond the 110 run before timing, so the routine
    // stays suspended; the loop waits again if the hour ever runs out.
    for (;;) co_await WaitForSeconds(3600.0f);
  }
};

// Runs the timed loop and reports the frame's cost per component in nanoseconds.
void TimeFrames(Engine& engine, benchmark::State& state, int components) {
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    ++frames;
  }
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  // With 10000 components, a 2 ms frame gives 200 ns. The guard avoids dividing by zero.
  if (frames > 0 && components > 0) state.counters["ns_per_component"] = ns / static_cast<double>(frames) / components;
}

// Call after the scene is filled and before the timed loop: ten uncounted frames first absorb
// one-off allocations.
void SettleAndMeasureAllocs(Engine& engine, benchmark::State& state) {
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
  alloccount::Reset();
  constexpr int kFrames = 100;
  {
    alloccount::Scope counting;
    for (int i = 0; i < kFrames; ++i) engine.Frame(1.0f / 60.0f);
  }
  // An average, so 5 allocations over the 100 frames show as 0.05 rather than vanishing.
  state.counters["allocs_per_frame"] = static_cast<double>(alloccount::Count()) / kFrames;
}

void BM_FrameIdleComponents(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.scene().CreateGameObject("idle")->AddComponent<Idle>();
  SettleAndMeasureAllocs(engine, state);
  TimeFrames(engine, state, n);
}
BENCHMARK(BM_FrameIdleComponents)->Arg(10000);

// Sleeper overrides no Update, so ns_per_component here is the cost per waiting routine.
void BM_FrameWaitingRoutines(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* s = engine.scene().CreateGameObject("sleeper")->AddComponent<Sleeper>();
    s->StartCoroutine(s->Sleep());
  }
  SettleAndMeasureAllocs(engine, state);
  TimeFrames(engine, state, n);
}
BENCHMARK(BM_FrameWaitingRoutines)->Arg(1000);

// The baseline without components; with nothing to divide by, it reports no per-component figure.
void BM_FrameEmpty(benchmark::State& state) {
  Engine engine;
  SettleAndMeasureAllocs(engine, state);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameEmpty);

}  // namespace

BENCHMARK_MAIN();
