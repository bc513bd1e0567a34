#pragma once
// Collider2D: the common part of the 2D collider components. A collider follows its object's world
// position and rotation about z, and its outline is scaled by the object's world scale.
// It takes part in ray casts and contacts while the component is enabled and its object is active;
// switching either off takes it out at once (no later query or contact sees it).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider_shapes.h"

namespace platform {

class PhysicsWorld;

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& o) : Component(o), isTrigger_(o.isTrigger_), offset_(o.offset_) {}

  // A trigger reports OnTriggerEnter2D/Exit2D instead of collisions; rays see triggers unless
  // Physics2D::queriesHitTriggers() is off.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Centre of the outline in the object's local frame (scaled with the object).
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  // In the physics world right now (enabled, object active, outline not degenerate).
  bool isInWorld() const;
  // Whether the world point lies inside (or on) the collider.
  bool OverlapPoint(Vector2 point) const;
  int layer() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Appends the outline's shapes in the object's frame, with `scale` (the world scale) applied.
  virtual void AppendShapes(Vector2 scale, ColliderShapes& out) const = 0;

 protected:
  // Subclasses call this when their outline changed, so the world rebuilds the shapes now.
  void OutlineChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  int32_t slot_ = -1;  // entry in the world's table, from first enable to destruction
  bool isTrigger_ = false;
  Vector2 offset_;
};

}  // namespace platform
