#pragma once
// A circle of `radius` around `offset`; the radius grows with the larger of the x and y world scales.
#include "platform/physics/collider2d.h"

namespace platform {

class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius, Vector2 offset = {}) : radius_(radius) { SetOffset(offset); }
  CircleCollider2D(const CircleCollider2D&) = default;

  float radius() const { return radius_; }
  void SetRadius(float radius);

  void AppendShapes(Vector2 scale, ColliderShapes& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
