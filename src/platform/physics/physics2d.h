#pragma once
// Physics2D: the familiar static entry points, acting on the current engine's PhysicsWorld.
//
// Ray casts:
//  - hit triggers by default (queriesHitTriggers), so a ball's look-ahead ray reports a pickup it
//    is about to touch; a ray that STARTS inside a trigger looks past it, so a pickup never hides
//    the brick behind it from a ball that is already inside the pickup;
//  - a ray that starts inside or exactly on a solid collider hits it at distance 0 with the normal
//    of the face nearest to the origin when it heads deeper, and ignores it when it heads out
//    through that face: a ball that has sunk into a brick bounces out once and is then free.
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit2d.h"

namespace platform {

class Collider2D;

class Physics2D {
 public:
  static constexpr float kInfinity = 1.0e5f;

  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              uint32_t layerMask = kDefaultRaycastLayers);
  // Every hit, closest first (one per collider).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
  static int RaycastNonAlloc(Vector2 origin, Vector2 direction, RaycastHit2D* results, int capacity,
                             float distance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kDefaultRaycastLayers);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static uint32_t GetLayerCollisionMask(int layer);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace platform
