#pragma once
// Straight, linear moves of a scene object in world space, without the tweening library. The move
// runs as a routine on the moved object, so it stops when the object is switched off or destroyed.
#include <cstdint>

#include "platform/core/engine.h"

namespace Corvane::Utils {

class SimpleTween {
 public:
  // Waits `delay` seconds (at least until the next frame), jumps to `startPosition`, then moves to
  // `endposition` in `time` seconds and lands there exactly.
  // A new move of an object replaces the one it may still be making.
  static void DOMove(platform::Transform* transform, platform::Vector3 startPosition, platform::Vector3 endposition,
                     float time, float delay);

  // Where the object's move in flight ends, or where the object is when it is not moving. Board
  // steps start from here, so a step that overlaps another keeps the items on their rows.
  static platform::Vector3 Destination(const platform::Transform* transform);

 private:
  static platform::Routine doMove(platform::Ref<platform::Transform> transform, platform::Vector3 startPosition,
                                  platform::Vector3 endposition, float time, float delay, uint64_t flight);
};

}  // namespace Corvane::Utils
