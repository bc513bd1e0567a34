/*
 * Turns the radius and offset into a scaled Box2D circle, and calls OutlineChanged when the radius
 * is set.
 */
#include "platform/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/convex_pieces.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  OutlineChanged();
}

void CircleCollider2D::AppendShapes(Vector2 scale, ColliderShapes& out) const {
  // Radius 0.5 at scale (2, -3) gives 1.5.
  const float r = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  // Written as a negated comparison so that a NaN radius is rejected along with tiny ones.
  if (!(r > 0.5f * physics_detail::kWeldDistance) || !std::isfinite(r)) return;
  b2CircleShape circle;
  circle.m_radius = r;
  circle.m_p.Set(offset().x * scale.x, offset().y * scale.y);
  out.circles.push_back(circle);
}

}  // namespace platform
