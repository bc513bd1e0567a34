#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/window/density_governor.h"

using platform::DensityGovernor;

namespace {

// A simulated GPU: a frame's time at a density, never under a 60 Hz display's interval.
using FrameCost = std::function<double(double density)>;

struct Outcome {
  double finalDensity = 0;
  double shareAtCap = 0;  // of the frames in the last half
  double slowShare = 0;   // frames under 50 fps in the last half
};

Outcome Play(const FrameCost& cost, double seconds, double cap = 2, double floor = 1) {
  DensityGovernor governor;
  Outcome run;
  int late = 0;
  for (double now = 0; now < seconds;) {
    governor.SetRange(cap, floor);
    const double d = governor.density();
    const double dt = std::max(1.0 / 60, cost(d));
    governor.Frame(now += dt);
    if (now > seconds / 2) {
      ++late;
      run.shareAtCap += d >= cap - 1e-9;
      run.slowShare += dt > 1.0 / 50;
    }
    run.finalDensity = d;
  }
  run.shareAtCap /= late;
  run.slowShare /= late;
  return run;
}

TEST(DensityGovernor, SettlesWhereTheFramesKeepUpAndOnlyLowersWhatFillingCosts) {
  struct Case {
    const char* gpu;
    FrameCost cost;
    double minDensity, maxDensity, minShareAtCap, maxSlowShare;
  };
  const Case cases[] = {
      // Fill-bound (software GL): 2x runs at 19 fps, only about 1.15x keeps 50.
      {"fill-bound", [](double d) { return 0.004 + 0.012 * d * d; }, 1.0, 1.2, 0.0, 0.1},
      // A phone GPU with room to spare: always sharp.
      {"fast", [](double d) { return 0.002 * d * d; }, 2.0, 2.0, 1.0, 0.0},
      // Held up by its logic, not its pixels: fewer pixels buy nothing, so it stays sharp.
      {"logic-bound", [](double d) { return 1.0 / 30 + 0.0005 * d * d; }, 1.0, 2.0, 0.75, 1.0},
  };
  for (const Case& c : cases) {
    const Outcome run = Play(c.cost, 120);
    EXPECT_GE(run.finalDensity, c.minDensity - 1e-9) << c.gpu;
    EXPECT_LE(run.finalDensity, c.maxDensity + 1e-9) << c.gpu;
    EXPECT_GE(run.shareAtCap, c.minShareAtCap) << c.gpu;
    EXPECT_LE(run.slowShare, c.maxSlowShare) << c.gpu;
  }
}

TEST(DensityGovernor, NeverLeavesItsRangeAndIgnoresStalls) {
  double now = 0;
  // A hidden tab's gaps are not frames.
  DensityGovernor idle;
  idle.SetRange(2, 1);
  for (int i = 0; i < 200; ++i) idle.Frame(now += 5);
  EXPECT_EQ(idle.level(), 0);
  // A fill-bound stretch at 3x stops at 1x; a page at 1x has nowhere to go.
  DensityGovernor bound;
  for (int i = 0; i < 3000; ++i) {
    bound.SetRange(3, 1);
    const double d = bound.density();
    bound.Frame(now += 0.01 * d * d);
  }
  EXPECT_GE(bound.density(), 1);
  EXPECT_LT(bound.density(), 1.5);
  bound.SetRange(1, 1);
  EXPECT_DOUBLE_EQ(bound.density(), 1);
  bound.SetRange(0.75, 1);  // a zoomed-out desktop page: its own density, not raised to the floor
  EXPECT_DOUBLE_EQ(bound.density(), 0.75);
}

}  // namespace
