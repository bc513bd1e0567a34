/*
 * Advances a ball's motion by one step, sorts what it met by tag and turns it at a hit, with the
 * motion itself kept wholly in the caller's struct.
 */
#include "board/BallStep.h"

#include "board/Constants.h"
#include "platform/physics/collider2d.h"

namespace Corvane::Volleyra {

using platform::Vector2;
using platform::Vector3;

void BallStep::Move(BallMotion& m, float dt) {
  Vector3 p = m.position + m.direction * (dt * m.speed);
  p.z = 0;
  m.position = p;
  Tick(m, dt);
}

BallStep::Contact BallStep::Classify(const platform::Collider2D& other) {
  if (other.CompareTag(Constants::HITABLE_TAG)) return Contact::Hitable;
  if (other.CompareTag(Constants::FLOOR_TAG)) return Contact::Floor;
  if (other.CompareTag(Constants::PICKABLE_TAG)) return Contact::Pickable;
  return Contact::Wall;
}

void BallStep::Bounce(BallMotion& m, Vector2 normal, float stuckSeconds, Vector3 nudge) {
  Vector3 add;
  // With stuckSeconds at 10, the nudge comes once timer reaches 10 or idle reaches 40; clearing
  // both stops the following bounce from adding it again.
  if (m.timer >= stuckSeconds || m.idle >= stuckSeconds * kIdleStuckClocks) {
    add = nudge;
    m.timer = 0;
    m.idle = 0;
  }
  const Vector2 r = Vector2::Reflect(RayDirection(m), normal);
  m.direction = Vector3(r.x, r.y, 0) + add;
}

}  // namespace Corvane::Volleyra
