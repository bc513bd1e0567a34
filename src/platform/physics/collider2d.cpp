/*
 * Passes a collider's edits and lifecycle on to the physics world: enabling enters it, disabling
 * leaves it, destroying gives up its slot. While there is no world yet, setters only store their
 * value and the point and membership queries answer false.
 */
#include "platform/physics/collider2d.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  if (world_) world_->TriggerChanged(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  OutlineChanged();
}

void Collider2D::OutlineChanged() {
  if (world_) world_->RebuildShapes(*this);
}

bool Collider2D::isInWorld() const { return world_ && world_->InWorld(*this); }

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

bool Collider2D::OverlapPoint(Vector2 point) const { return world_ && world_->ColliderContains(*this, point); }

void Collider2D::OnEnable() {
  // Looked up on the first enable and kept, so a later disable or destroy reaches the same world.
  if (!world_) world_ = &gameObject()->scene()->engine().Service<PhysicsWorld>();
  world_->Enter(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->Leave(*this);
}

void Collider2D::OnDestroy() {
  if (world_) world_->Forget(*this);
}

}  // namespace platform
