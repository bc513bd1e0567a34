#pragma once
// PhysicsWorld: the engine's 2D collision server, one per Engine. It keeps one Box2D world used for
// collision only: every collider is a dynamic body with zero gravity that never sleeps, its fixtures
// are sensors, and it is placed with SetTransform from its object's transform. Box2D is stepped with
// a time step of zero, so it finds and updates contacts but never integrates or solves anything.
//
// Each fixed step:
//   FixedStepBegin    poses of moved colliders are synced (ray casts in FixedUpdate see them)
//   FixedUpdate       game code moves things and casts rays
//   FixedStepSimulate poses are synced again, then Box2D finds contact begins and ends, which
//                     the contact listener only records
//   FixedStepDispatch the recorded contacts reach the components of both objects
// No game code runs while Box2D is stepping. A steady step allocates nothing.
//
// Who hears what:
//   - both objects, every enabled component on them: OnTriggerEnter2D/Exit2D when either collider is
//     a trigger, OnCollisionEnter2D/Exit2D otherwise; two triggers meet as well;
//   - a collider destroyed, or (for entries) switched off, by an earlier callback is not mentioned
//     again in that dispatch; a destroyed collider is never mentioned at all;
//   - switching a collider off ends its contacts: the exits arrive at the next dispatch, to the
//     objects that are still active;
//   - colliders of one object never meet each other; the layer matrix decides the rest.
//
// Contacts come from Box2D's broad phase; ray casts and point queries do not: they walk one small
// Box2D dynamic tree per layer (see layer_trees.h), refreshed lazily for the layers a query names.
// Box2D's filter bits are 16 wide, so the 32-layer matrix is applied by a contact filter; every
// fixture's category bits still mirror its layer for the low 16 layers.
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/layer_trees.h"
#include "platform/physics/raycast_hit2d.h"

namespace platform {

class Collider2D;
class GameObject;

class PhysicsWorld final : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world (cached: cheap to call every step).
  static PhysicsWorld& Current();

  // --- layer collision matrix (all pairs collide by default) ---
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // The layers that `layer` makes contacts with.
  uint32_t GetLayerCollisionMask(int layer) const;

  // --- queries ---
  bool queriesHitTriggers = true;
  // Closest hit along the ray; `distance` <= 0 or a zero direction hits nothing.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) const;
  // Every hit along the ray, closest first; at most `capacity` are kept. Returns how many.
  int RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask, RaycastHit2D* results,
                      int capacity) const;
  // The first collider (lowest in the tree order) containing the point, or null.
  Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask) const;

  // --- stepping (the engine's phase hooks call these; tests may too) ---
  void SyncPoses();
  void Simulate();  // SyncPoses, then contact detection
  void Dispatch();
  bool isStepping() const { return stepping_; }
  bool isDispatching() const { return dispatching_; }

  // --- what the benchmark and tests look at ---
  const b2World& box2dWorld() const { return *world_; }
  size_t colliderCount() const { return live_.size(); }
  size_t pendingContactEvents() const { return events_.size(); }

  // --- colliders (called by Collider2D) ---
  void Enter(Collider2D& collider);  // enabled and active: create its body
  void Leave(Collider2D& collider);  // disabled or deactivated: remove its body at once
  void Forget(Collider2D& collider);  // destroyed: no contact with it is reported any more
  void RebuildShapes(Collider2D& collider);
  void TriggerChanged(Collider2D& collider);
  bool InWorld(const Collider2D& collider) const;
  bool ColliderContains(const Collider2D& collider, Vector2 point) const;

 private:
  struct Entry {
    Collider2D* collider = nullptr;  // null while the slot is free
    Transform* transform = nullptr;
    b2Body* body = nullptr;  // null while the collider is out of the world
    uint32_t generation = 1;
    uint32_t layerBit = 1;
    int layer = 0;
    int32_t liveIndex = -1;
    bool trigger = false;
    // Proxy in the query tree of `queryLayer`; stale once the body moved, refreshed before a query needs it.
    int32_t queryProxy = -1;
    int queryLayer = 0;
    bool queryStale = false;
    // Last pose given to Box2D, and the 3D values it came from (to skip the trigonometry).
    float x = 0, y = 0, angle = 0;
    Quaternion rotation;
    Vector3 scale3 = Vector3::one();
    Vector2 scale = Vector2::one();  // in-plane world scale the shapes were built for
  };
  struct ContactEvent {
    uint32_t slotA, generationA, slotB, generationB;
    bool begin;
  };
  class Listener;
  class Filter;
  struct RayClosest;
  struct RayAll;

  uint32_t Allocate(Collider2D& collider);
  void CreateBody(Entry& e, uint32_t slot);
  void DestroyBody(Entry& e);
  void BuildFixtures(Entry& e, uint32_t slot);
  void Refilter(Entry& e);
  void SetCategory(Entry& e);
  void UpdateQueryProxy(Entry& e, uint32_t slot);
  void RemoveQueryProxy(Entry& e);
  void MarkQueryStale(Entry& e, uint32_t slot);
  void Fresh(uint32_t mask) const;
  bool SyncOne(Entry& e);
  Collider2D* Resolve(uint32_t slot, uint32_t generation) const;
  void RecordContact(b2Contact* contact, bool begin);
  void Deliver(Collider2D& self, Collider2D& other, bool trigger, bool begin);
  bool ShouldCollide(uint32_t slotA, uint32_t slotB) const;
  void FillHit(const Entry& e, const b2Vec2& normal, float fraction, Vector2 origin, Vector2 dir, float length,
               RaycastHit2D& hit) const;

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  uint32_t layerMasks_[LayerMask::kLayerCount];

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> live_;  // slots that have a body, in a dense list for the sync loop
  std::vector<ContactEvent> events_;
  ColliderShapes shapes_;
  // Query trees are a cache of body poses, refreshed lazily by const queries.
  mutable physics_detail::LayerTrees trees_;
  mutable std::vector<uint32_t> stale_[LayerMask::kLayerCount];
  mutable uint32_t staleLayers_ = 0;
  bool stepping_ = false;
  bool dispatching_ = false;
  int hookIds_[3] = {0, 0, 0};

  static inline Engine* cachedEngine_ = nullptr;
  static inline PhysicsWorld* cachedWorld_ = nullptr;
};

}  // namespace platform
