/*
 * Keeps a polygon outline and turns it, scaled, into convex pieces in the caller's shape list.
 */
#include "platform/physics/polygon_collider2d.h"

#include <cmath>

#include "platform/physics/convex_pieces.h"

namespace platform {

PolygonCollider2D::PolygonCollider2D() {
  for (int i = 0; i < 5; ++i) {
    const float a = Mathf::PI * 0.5f + i * 2.0f * Mathf::PI / 5.0f;
    points_.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
  }
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  OutlineChanged();
}

void PolygonCollider2D::AppendShapes(Vector2 scale, ColliderShapes& out) const {
  // Fewer than three corners enclose no area, so such an outline adds no shape.
  if (points_.size() < 3) return;
  // The scaled outline goes through the shared scratch buffer (no allocation once it has grown).
  std::vector<Vector2>& scaled = out.scratch;
  scaled.clear();
  // The offset is added before scaling, so it scales too: x 1 with offset 2 and scale 3 gives 9.
  for (const Vector2& p : points_) scaled.emplace_back((p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y);
  physics_detail::AppendPolygonPieces(scaled.data(), static_cast<int>(scaled.size()), out.polygons, out.work);
}

}  // namespace platform
