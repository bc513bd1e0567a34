/*
 * Forwards static calls to the physics world of the current engine, asked for on each call, so the
 * layer matrix and trigger setting changed here belong to that engine alone. RaycastAll adds work
 * of its own, growing a buffer around RaycastNonAlloc until all hits fit.
 */
#include "platform/physics/physics2d.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_world.h"

namespace platform {

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  return PhysicsWorld::Current().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) {
  // Starts with room for 16 hits, then 64, then 256; each try casts the whole ray again.
  std::vector<RaycastHit2D> hits(16);
  for (;;) {
    const int n = PhysicsWorld::Current().RaycastNonAlloc(origin, direction, distance, layerMask, hits.data(),
                                                         static_cast<int>(hits.size()));
    // A count below the capacity proves nothing was cut off. Exactly 16 hits fill the first buffer
    // and cost a second cast.
    if (n < static_cast<int>(hits.size())) {
      hits.resize(static_cast<size_t>(n));
      return hits;
    }
    hits.resize(hits.size() * 4);  // full: there may be more
  }
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, RaycastHit2D* results, int capacity, float distance,
                               uint32_t layerMask) {
  // The world takes distance and mask before the buffer, unlike this function.
  return PhysicsWorld::Current().RaycastNonAlloc(origin, direction, distance, layerMask, results, capacity);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  return PhysicsWorld::Current().OverlapPoint(point, layerMask);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }
uint32_t Physics2D::GetLayerCollisionMask(int layer) { return PhysicsWorld::Current().GetLayerCollisionMask(layer); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Current().queriesHitTriggers = hit; }

// A result without a collider is a miss, and its transform is null.
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace platform
