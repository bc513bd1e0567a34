#include "platform/physics/polygon_collider2d.h"

#include <cmath>

#include "platform/physics/convex_pieces.h"

namespace platform {

PolygonCollider2D::PolygonCollider2D() {
  std::vector<Vector2> pentagon;
  for (int i = 0; i < 5; ++i) {
    const float a = Mathf::PI * 0.5f + i * 2.0f * Mathf::PI / 5.0f;
    pentagon.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
  }
  points_ = std::make_shared<const std::vector<Vector2>>(std::move(pentagon));
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::make_shared<const std::vector<Vector2>>(std::move(points));
  OutlineChanged();
}

void PolygonCollider2D::AppendShapes(Vector2 scale, ColliderShapes& out) const {
  const std::vector<Vector2>& points = *points_;
  if (points.size() < 3) return;
  // The scaled outline goes through the shared scratch buffer (no allocation once it has grown).
  std::vector<Vector2>& scaled = out.scratch;
  scaled.clear();
  for (const Vector2& p : points) scaled.emplace_back((p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y);
  physics_detail::AppendPolygonPieces(scaled.data(), static_cast<int>(scaled.size()), out.polygons, out.work);
}

}  // namespace platform
