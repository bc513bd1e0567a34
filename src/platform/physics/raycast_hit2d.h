#pragma once
// What a ray cast found. Converts to true when the ray hit something. The collider pointer is
// valid for the rest of the fixed step (or frame) in which the cast was made; keep a Ref to hold it longer.
#include "platform/core/math.h"

namespace platform {

class Collider2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;     // where the ray met the surface (the origin when it started inside)
  Vector2 normal;    // unit surface normal at `point`, facing the ray's origin side
  float distance = 0;  // from the origin to `point`
  float fraction = 0;  // distance / the cast's length

  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

}  // namespace platform
