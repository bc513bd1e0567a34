#pragma once
// The Box2D shapes a collider is made of, in its object's frame (already scaled). Filled by the
// collider kinds when their outline or scale changes; reused so rebuilding seldom allocates.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "platform/core/math.h"

namespace platform {

struct ColliderShapes {
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  std::vector<Vector2> scratch;  // working space for outline clean-up
  std::vector<Vector2> work;

  void Clear() {
    polygons.clear();
    circles.clear();
  }
  size_t count() const { return polygons.size() + circles.size(); }
};

}  // namespace platform
