#pragma once
// Game time of the current engine. Inside FixedUpdate, deltaTime is the fixed step.
#include <cstdint>

namespace platform {

class Time {
 public:
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  // Real time since the engine started (in headless runs, the sum of unscaled frame times).
  static float realtimeSinceStartup();
  static double realtimeAsDouble();
};

}  // namespace platform
