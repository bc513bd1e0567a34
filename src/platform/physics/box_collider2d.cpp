/*
 * Turns the box's size and offset into a scaled Box2D polygon, and calls OutlineChanged when the
 * size is set.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

#include "platform/physics/convex_pieces.h"

namespace platform {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  OutlineChanged();
}

void BoxCollider2D::AppendShapes(Vector2 scale, ColliderShapes& out) const {
  b2PolygonShape box;
  const Vector2 center(offset().x * scale.x, offset().y * scale.y);
  // Half extents: size 2 at scale -3 gives 3, as fabs drops the mirroring sign.
  if (physics_detail::MakeBox(0.5f * std::fabs(size_.x * scale.x), 0.5f * std::fabs(size_.y * scale.y), center, box))
    out.polygons.push_back(box);
}

}  // namespace platform
