#pragma once
// The engine's frames from a volley's release on, as the clock runs them: the fixed steps of each
// and whether the volley routine sends a ball after it. Every aim of a turn starts from the same
// clock, so the replays of a turn share one schedule.
#include <cstdint>
#include <vector>

namespace volleyra_app {

struct ReplayBoard;

class FrameSchedule {
 public:
  // One engine frame's clock arithmetic; returns the number of fixed steps it runs.
  static int Tick(double& time, double& accumulator, float frame, float fixedSeconds, int maxSteps);

  // Works the schedule out for the board's clock and balls, unless it already holds it, up to the
  // frame that passes `maxSteps` fixed steps.
  void For(const ReplayBoard& b, int maxSteps);

  std::vector<uint16_t> steps;  // each frame's fixed steps
  std::vector<uint8_t> launch;  // a ball is sent after the frame

 private:
  double time_ = -1, accumulator_ = 0;
  float frameSeconds_ = 0, fixedSeconds_ = 0, spawnFrequency_ = 0;
  int maxStepsPerFrame_ = 0, balls_ = 0, maxSteps_ = 0;
};

}  // namespace volleyra_app
