#pragma once
// A polygon outline in the object's frame (around `offset`, scaled by the world scale). Convex outlines
// of up to eight corners are one shape; concave or larger ones are split into convex pieces.
#include <memory>
#include <vector>

#include "platform/physics/collider2d.h"

namespace platform {

class PolygonCollider2D final : public ComponentOf<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D();  // the default outline: a unit pentagon
  explicit PolygonCollider2D(std::vector<Vector2> points, Vector2 offset = {})
      : points_(std::make_shared<const std::vector<Vector2>>(std::move(points))) {
    SetOffset(offset);
  }
  PolygonCollider2D(const PolygonCollider2D&) = default;

  const std::vector<Vector2>& points() const { return *points_; }
  void SetPoints(std::vector<Vector2> points);

  void AppendShapes(Vector2 scale, ColliderShapes& out) const override;

 private:
  // Shared between a template and its copies (a new outline replaces it whole): a copy made in play
  // takes nothing from the heap.
  std::shared_ptr<const std::vector<Vector2>> points_;
};

}  // namespace platform
