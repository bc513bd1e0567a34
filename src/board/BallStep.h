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
  float idle = 0;   // seconds since the ball last broke, set off or took something
};

class BallStep {
 public:
  enum class Contact { Hitable, Floor, Pickable, Wall };

  // A ball that has changed nothing on the board for this many stuck clocks gets the nudge too,
  // even though it keeps touching a brick: a nearly flat path between the top wall and one sturdy
  // brick would otherwise hold the turn for many minutes.
  static constexpr float kIdleStuckClocks = 4;

  // Advances the position by one step of `dt` (z kept at 0) and counts the step on the clocks.
  static void Move(BallMotion& m, float dt);
  static void Tick(BallMotion& m, float dt) {
    m.timer += dt;
    m.idle += dt;
  }
  // The look-ahead ray of this step: from the new position along the direction, 20% longer than
  // the next move so the ball turns before it reaches a surface.
  static platform::Vector2 RayOrigin(const BallMotion& m) { return {m.position.x, m.position.y}; }
  static platform::Vector2 RayDirection(const BallMotion& m) { return {m.direction.x, m.direction.y}; }
  static float RayReach(const BallMotion& m, float dt) { return m.speed * dt * 1.2f; }
  // What the collider met stands for, by its tag.
  static Contact Classify(const platform::Collider2D& other);
  // A brick, super cell or pickup was touched: the stuck clock starts again; the idle clock only
  // when the contact changed the board (a brick broken, a super cell set off, a pickup taken).
  static void Touched(BallMotion& m, bool changed) {
    m.timer = 0;
    if (changed) m.idle = 0;
  }
  // Reflects the direction about the hit's normal; a ball that met only walls for
  // `stuckSeconds`, or changed nothing for `kIdleStuckClocks` times that, also gets `nudge`
  // added (the direction is not renormalised after it).
  static void Bounce(BallMotion& m, platform::Vector2 normal, float stuckSeconds, platform::Vector3 nudge);
};

}  // namespace Corvane::Volleyra
