/*
 * Runs the frame clock ahead from a board's time and keeps each frame's fixed-step count and
 * launch flag, reusing both lists while the inputs stay equal.
 */
#include "bot_frame_schedule.h"

#include "platform/core/engine.h"

#include "bot_replay.h"

namespace volleyra_app {

int FrameSchedule::Tick(double& time, double& accumulator, float frame, float fixedSeconds, int maxSteps) {
  time += frame;
  accumulator += frame;
  return platform::Engine::TakeFixedSteps(accumulator, fixedSeconds, maxSteps);
}

void FrameSchedule::For(const ReplayBoard& b, int maxSteps) {
  if (time_ == b.time && accumulator_ == b.accumulator && frameSeconds_ == b.frameSeconds &&
      fixedSeconds_ == b.fixedSeconds && spawnFrequency_ == b.spawnFrequency &&
      maxStepsPerFrame_ == b.maxStepsPerFrame && balls_ == b.balls && maxSteps_ == maxSteps)
    return;
  time_ = b.time, accumulator_ = b.accumulator, frameSeconds_ = b.frameSeconds, fixedSeconds_ = b.fixedSeconds;
  spawnFrequency_ = b.spawnFrequency, maxStepsPerFrame_ = b.maxStepsPerFrame, balls_ = b.balls;
  maxSteps_ = maxSteps;
  steps.clear();
  launch.clear();
  double t = b.time, acc = b.accumulator;
  double until = t + b.spawnFrequency;
  // The replay launches ball 0 before the first frame, so sends start at ball 1.
  int next = 1, total = 0;
  // A clock that never steps would never end; cut it off as a volley out of time.
  constexpr size_t kMaxFrames = 1 << 20;
  while (steps.size() < kMaxFrames) {
    const int n = Tick(t, acc, b.frameSeconds, b.fixedSeconds, b.maxStepsPerFrame);
    steps.push_back(static_cast<uint16_t>(n));
    const bool sends = next < b.balls && t + 1e-9 >= until;
    launch.push_back(sends);
    // The frame that passes the limit is already stored, so the replay's own count stops on it
    // too.
    if ((total += n) > maxSteps) break;
    // The next wait runs from this frame's time, not from `until`: with 1/60 s frames, a 0.06 s
    // wait sends every fourth frame.
    if (sends) ++next, until = t + b.spawnFrequency;
  }
}

}  // namespace volleyra_app
