#pragma once
// An axis-aligned box in the object's frame: `size` around `offset`, scaled by the object's world scale.
#include "platform/physics/collider2d.h"

namespace platform {

class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vector2 size, Vector2 offset = {}) : size_(size) { SetOffset(offset); }
  BoxCollider2D(const BoxCollider2D&) = default;

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

  void AppendShapes(Vector2 scale, ColliderShapes& out) const override;

 private:
  Vector2 size_ = Vector2::one();
};

}  // namespace platform
