#pragma once
// The part of a ball's physics step that depends only on where it is and what its look-ahead ray
// met: the move, the ray's reach, what kind of thing was met, and the bounce with its stuck-ball
// nudge. The live ball and the bot's volley replay both step through these, so a replayed volley
// flies exactly as the real one does.
#include "platform/core/math.h"

namespace platform {
class Collider2D;
}

namespace Corvane::Volleyra {

struct BallMotion {
  platform::Vector3 position;
  platform::Vector3 direction;
  float speed = 0;
  float timer = 0;  // seconds since the last brick or pickup contact
};

class BallStep {
 public:
  enum class Contact { Hitable, Floor, Pickable, Wall };

  // Advances the position by one step of `dt` (z kept at 0) and counts the step on the timer.
  static void Move(BallMotion& m, float dt);
  // The look-ahead ray of this step: from the new position along the direction, 20% longer than
  // the next move so the ball turns before it reaches a surface.
  static platform::Vector2 RayOrigin(const BallMotion& m) { return {m.position.x, m.position.y}; }
  static platform::Vector2 RayDirection(const BallMotion& m) { return {m.direction.x, m.direction.y}; }
  static float RayReach(const BallMotion& m, float dt) { return m.speed * dt * 1.2f; }
  // What the collider met stands for, by its tag.
  static Contact Classify(const platform::Collider2D& other);
  // A brick, super cell or pickup was touched: the stuck clock starts again.
  static void Touched(BallMotion& m) { m.timer = 0; }
  // Reflects the direction about the hit's normal; a ball that met only walls for
  // `stuckSeconds` also gets `nudge` added (the direction is not renormalised after it).
  static void Bounce(BallMotion& m, platform::Vector2 normal, float stuckSeconds, platform::Vector3 nudge);
};

}  // namespace Corvane::Volleyra
