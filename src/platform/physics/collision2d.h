#pragma once
// A collision contact as seen from one side. Naming follows the familiar convention:
// `collider` and `gameObject` are the OTHER side (what we ran into), `otherCollider` is our own.
// Only valid during the callback that receives it.
#include "platform/core/math.h"

namespace platform {

class Collider2D;
class GameObject;
class Transform;

struct Collision2D {
  Collider2D* collider = nullptr;       // the incoming collider
  Collider2D* otherCollider = nullptr;  // this object's collider taking part
  GameObject* gameObject = nullptr;     // the incoming collider's object
  int contactCount = 0;                 // 0 on exit, or when the shapes only touch at a distance of zero
  Vector2 contacts[2];                  // world contact points
  Vector2 normal;                       // unit normal pointing from the incoming collider towards ours

  Transform* transform() const;
};

}  // namespace platform
