#pragma once
// Drives the simulated finger over several frames: a press, a drag in steps, a release.
#include <functional>

#include "platform/core/engine.h"
#include "platform/input/input_simulator.h"

namespace testsupport {

class PointerDriver {
 public:
  explicit PointerDriver(platform::Engine& engine) : engine_(engine), sim_(engine) {}

  // Presses at `from`, moves to `to` over `steps` frames, releases there; one frame per step.
  void Drag(platform::Vector2 from, platform::Vector2 to, int steps = 10, float dt = 1.0f / 60.0f);
  void Press(platform::Vector2 at, float dt = 1.0f / 60.0f);
  void MoveTo(platform::Vector2 at, float dt = 1.0f / 60.0f);
  void Release(float dt = 1.0f / 60.0f);
  void Tap(platform::Vector2 at, float dt = 1.0f / 60.0f);

  platform::InputSimulator& simulator() { return sim_; }

 private:
  platform::Engine& engine_;
  platform::InputSimulator sim_;
};

}  // namespace testsupport
