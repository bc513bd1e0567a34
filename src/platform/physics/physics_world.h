#pragma once
// PhysicsWorld: the engine's 2D collision server, one per Engine. Every collider is a Box2D body
// (kept out of Box2D's own broad phase) holding its shapes, placed with SetTransform from its
// object's transform. Box2D supplies the shapes, the trees and the overlap and manifold tests; the
// world here only finds the pairs and remembers which of them touch.
//
// Each fixed step:
//   FixedStepBegin    poses of moved colliders are synced (ray casts in FixedUpdate see them)
//   FixedUpdate       game code moves things and casts rays
//   FixedStepSimulate poses are synced again; colliders that left their fat boxes look for new
//                     pairs in the trees of the layers they may meet; every pair is tested, and
//                     contact begins and ends are only recorded
//   FixedStepDispatch the recorded contacts reach the components of both objects
// No game code runs while contacts are found. A steady step allocates nothing.
//
// Who hears what:
//   - both objects, every enabled component on them: OnTriggerEnter2D/Exit2D when either collider is
//     a trigger, OnCollisionEnter2D/Exit2D otherwise; two triggers meet as well;
//   - a collider destroyed, or (for entries) switched off, by an earlier callback is not mentioned
//     again in that dispatch; a destroyed collider is never mentioned at all;
//   - switching a collider off ends its contacts: the exits arrive at the next dispatch, to the
//     objects that are still active;
//   - colliders of one object never meet each other; the layer matrix decides the rest. A pair the
//     matrix rules out is never formed at all (see layer_trees.h), so a heap of balls on the
//     launcher costs no more than the same balls spread over the board.
//   - one contact per pair of colliders, however many pieces their outlines have.
//
// Box2D's filter bits are 16 wide, so the 32-layer matrix is kept here; every fixture's category
// bits still mirror its layer for the low 16 layers.
#include <box2d/b2_collision.h>
#include <box2d/b2_world.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/contact_list.h"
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
  // The box round the pieces of every collider in the world on these layers, as of the last step,
  // and the collider each belongs to (`colliders[i]` for `out[i]`): a ray that meets none of them
  // hits nothing (a caller flying many rays can skip the open ones).
  void CollectBoxes(uint32_t layerMask, std::vector<Rect>& out, std::vector<const Collider2D*>& colliders) const;
  // Raycast's own test of each of `count` colliders alone, for a caller with a broad phase of its
  // own: `hits[i]` is what Raycast would report were `colliders[i]` the only collider in the world
  // (a null collider when it misses). Returns how many were hit.
  int RaycastEach(Vector2 origin, Vector2 direction, float distance, const Collider2D* const* colliders, int count,
                  RaycastHit2D* hits) const;

  // --- stepping (the engine's phase hooks call these; tests may too) ---
  void SyncPoses();
  void Simulate();  // SyncPoses, then contact detection
  void Dispatch();
  bool isStepping() const { return stepping_; }
  bool isDispatching() const { return dispatching_; }

  // --- what the benchmark and tests look at ---
  // The bodies holding every collider's shapes (not in Box2D's own broad phase: its queries find nothing).
  const b2World& box2dWorld() const { return *world_; }
  size_t colliderCount() const { return live_.size(); }
  size_t pendingContactEvents() const { return events_.size(); }
  size_t contactCount() const { return contacts_.size(); }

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
    // Fat box round the pieces: pairs are found and kept by it (see UpdateFatBox); the tight box
    // turns most pairs away before the shapes are tested.
    b2AABB fat, tight;
    uint32_t changes = 0;  // grows whenever the pose or the pieces change
    bool hasFat = false;  // false while the outline has no pieces
    bool moved = false;   // got a new fat box (or a new layer): looks for new pairs in the next step
    // Proxy in the tree of `queryLayer`; stale once the fat box changed, refreshed when a query
    // names the layer it is listed under (`staleLayer`).
    int32_t queryProxy = -1;
    int queryLayer = 0;
    int staleLayer = 0;
    bool queryStale = false;
    uint64_t stamp = 0;  // the transform's world pose stamp when the pose was last read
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
  struct RayClosest;
  struct RayAll;

  uint32_t Allocate(Collider2D& collider);
  void CreateBody(Entry& e, uint32_t slot);
  void ReserveForColliders();
  void DestroyBody(Entry& e);
  void BuildFixtures(Entry& e, uint32_t slot);
  void Refilter(uint32_t slot);
  void MarkMoved(Entry& e, uint32_t slot);
  void FindNewContacts();
  void UpdateContacts();
  bool Touching(const Entry& a, const Entry& b) const;
  void EndContact(int32_t id);
  void EndContactsOf(uint32_t slot);
  void SetCategory(Entry& e);
  void UpdateQueryProxy(Entry& e, uint32_t slot);
  void RemoveQueryProxy(Entry& e);
  void MarkQueryStale(Entry& e, uint32_t slot);
  void Fresh(uint32_t mask) const;
  bool SyncOne(Entry& e, uint32_t slot);
  void UpdateFatBox(Entry& e, uint32_t slot, b2Vec2 displacement, bool reshaped);
  Collider2D* Resolve(uint32_t slot, uint32_t generation) const;
  void RecordContact(const physics_detail::ContactList::Contact& c, bool begin);
  void Deliver(Collider2D& self, Collider2D& other, bool trigger, bool begin);
  bool ShouldCollide(uint32_t slotA, uint32_t slotB) const;
  void FillHit(const Entry& e, const b2Vec2& normal, float fraction, Vector2 origin, Vector2 dir, float length,
               RaycastHit2D& hit) const;

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  uint32_t layerMasks_[LayerMask::kLayerCount];

  std::vector<Entry> entries_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> live_;  // slots that have a body, in a dense list for the sync loop
  std::vector<ContactEvent> events_;
  physics_detail::ContactList contacts_;
  std::vector<uint32_t> moved_;  // slots to look for new pairs, in the order they moved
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
