#pragma once
// Straight, linear moves of a scene object in world space, without the tweening library. The move
// runs as a routine on the moved object, so it stops when the object is switched off or destroyed.
#include "platform/core/engine.h"

namespace Corvane::Utils {

class SimpleTween {
 public:
  // Waits `delay` seconds (at least until the next frame), jumps to `startPosition`, then moves to
  // `endposition` in `time` seconds and lands there exactly.
  static void DOMove(platform::Transform* transform, platform::Vector3 startPosition, platform::Vector3 endposition,
                     float time, float delay);

 private:
  static platform::Routine doMove(platform::Ref<platform::Transform> transform, platform::Vector3 startPosition,
                                  platform::Vector3 endposition, float time, float delay);
};

}  // namespace Corvane::Utils
