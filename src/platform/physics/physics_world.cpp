#include "platform/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/contact_points.h"
#include "platform/physics/shape_ray.h"

namespace platform {

using physics_detail::RayCastShape;
using physics_detail::ShapeRayHit;

// Rays longer than this are cut: Box2D's tree walk needs a finite segment.
static constexpr float kMaxRayLength = 1.0e5f;

namespace {

struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// One walk up the hierarchy for position, rotation and scale together.
inline void ComputeWorldPose(const Transform* t, WorldPose& out) {
  out.position = t->localPosition();
  out.rotation = t->localRotation();
  out.scale = t->localScale();
  for (const Transform* p = t->parent(); p; p = p->parent()) {
    const Vector3 ps = p->localScale();
    const Quaternion pq = p->localRotation();
    out.position = p->localPosition() + pq * Vector3(ps.x * out.position.x, ps.y * out.position.y, ps.z * out.position.z);
    out.rotation = pq * out.rotation;
    out.scale = Vector3(ps.x * out.scale.x, ps.y * out.scale.y, ps.z * out.scale.z);
  }
}

// The object's local x and y axes seen in the board plane give the body's angle and the in-plane
// scale; a mirrored object (turned half round about y) gets a negative y scale.
inline void PlanarFrame(const Quaternion& q, const Vector3& s, float& angle, Vector2& scale) {
  const Vector3 ax = q * Vector3(s.x, 0, 0);
  const Vector3 ay = q * Vector3(0, s.y, 0);
  const float lx = std::sqrt(ax.x * ax.x + ax.y * ax.y);
  if (lx > 1e-12f) {
    angle = std::atan2(ax.y, ax.x);
  } else {  // x axis seen edge-on: take the angle from the y axis
    angle = std::atan2(-ay.x, ay.y);
  }
  const float c = std::cos(angle), sn = std::sin(angle);
  scale = Vector2(lx, -sn * ay.x + c * ay.y);  // y axis expressed in the body frame
}

// Box2D asserts on non-finite poses; a broken transform keeps the collider where it was.
inline bool Finite(const WorldPose& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.rotation.x) &&
         std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w) &&
         std::isfinite(p.scale.x) && std::isfinite(p.scale.y);
}

inline uint32_t LayerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  world_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
  world_->SetAllowSleeping(false);
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
  entries_.reserve(256);
  live_.reserve(256);
  events_.reserve(256);
  moved_.reserve(256);
  contacts_.Reserve(256, 256);
  hookIds_[0] = engine_.AddPhaseHook(EnginePhase::FixedStepBegin, [this] { SyncPoses(); });
  hookIds_[1] = engine_.AddPhaseHook(EnginePhase::FixedStepSimulate, [this] { Simulate(); });
  hookIds_[2] = engine_.AddPhaseHook(EnginePhase::FixedStepDispatch, [this] { Dispatch(); });
}

PhysicsWorld::~PhysicsWorld() {
  for (int id : hookIds_) engine_.RemovePhaseHook(id);
  for (Entry& e : entries_)
    if (e.collider) {
      e.collider->world_ = nullptr;
      e.collider->slot_ = -1;
    }
  if (cachedWorld_ == this) {
    cachedWorld_ = nullptr;
    cachedEngine_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Current() {
  Engine& engine = Engine::Current();
  if (cachedEngine_ != &engine || !cachedWorld_) {
    cachedWorld_ = &engine.Service<PhysicsWorld>();
    cachedEngine_ = &engine;
  }
  return *cachedWorld_;
}

// ---------------------------------------------------------------- layer matrix

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  const uint32_t before = layerMasks_[a];
  if (ignore) {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  } else {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  }
  if (before == layerMasks_[a]) return;
  // Existing contacts are checked again in the next step; new pairs are looked for.
  for (uint32_t slot : live_) {
    Refilter(slot);
    MarkMoved(entries_[slot], slot);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (layerMasks_[a] & (1u << b)) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
  return (layer >= 0 && layer < 32) ? layerMasks_[layer] : 0u;
}

bool PhysicsWorld::ShouldCollide(uint32_t slotA, uint32_t slotB) const {
  const Entry& a = entries_[slotA];
  const Entry& b = entries_[slotB];
  if (!a.collider || !b.collider || !a.layerBit || !b.layerBit) return false;
  // Colliders of one object never touch each other (they move as one).
  if (a.collider->gameObject() == b.collider->gameObject()) return false;
  return (layerMasks_[a.layer & 31] & b.layerBit) != 0;
}

// Box2D's category bits mirror the layer (the low 16 layers) so that plain Box2D queries can
// tell layers apart too; pairs themselves are decided by ShouldCollide.
static b2Filter CategoryFilter(int layer) {
  b2Filter filter;
  filter.categoryBits = static_cast<uint16>(layer >= 0 && layer < 16 ? (1u << layer) : 0x8000u);
  filter.maskBits = 0xFFFF;
  return filter;
}

void PhysicsWorld::SetCategory(Entry& e) {
  if (!e.body) return;
  const b2Filter filter = CategoryFilter(e.layer);
  for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(filter);
}

void PhysicsWorld::Refilter(uint32_t slot) {
  for (int32_t id = contacts_.first(slot); id >= 0; id = contacts_.next(id, slot)) contacts_.at(id).refilter = true;
}

void PhysicsWorld::MarkMoved(Entry& e, uint32_t slot) {
  if (e.moved) return;
  e.moved = true;
  moved_.push_back(slot);
}

// ---------------------------------------------------------------- colliders

uint32_t PhysicsWorld::Allocate(Collider2D& collider) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.collider = &collider;
  e.transform = collider.transform();
  collider.slot_ = static_cast<int32_t>(slot);
  return slot;
}

void PhysicsWorld::Enter(Collider2D& collider) {
  const uint32_t slot = collider.slot_ >= 0 ? static_cast<uint32_t>(collider.slot_) : Allocate(collider);
  Entry& e = entries_[slot];
  if (e.body) return;
  e.trigger = collider.isTrigger();
  e.layer = collider.gameObject()->layer();
  e.layerBit = LayerBit(e.layer);
  CreateBody(e, slot);
  e.liveIndex = static_cast<int32_t>(live_.size());
  live_.push_back(slot);
  ReserveForColliders();
}

// Buffers a step fills are sized by the number of colliders when one arrives, so that a step never
// has to grow them (every collider moving at once, two contacts each).
void PhysicsWorld::ReserveForColliders() {
  const size_t n = live_.size();
  if (moved_.capacity() >= n) return;
  moved_.reserve(2 * n);
  events_.reserve(4 * n);
  contacts_.Reserve(2 * n, entries_.capacity());
}

void PhysicsWorld::Leave(Collider2D& collider) {
  if (collider.slot_ < 0) return;
  Entry& e = entries_[static_cast<uint32_t>(collider.slot_)];
  if (!e.body) return;
  DestroyBody(e);  // touching contacts end here (recorded as exits)
  const uint32_t moved = live_.back();
  live_[static_cast<size_t>(e.liveIndex)] = moved;
  entries_[moved].liveIndex = e.liveIndex;
  live_.pop_back();
  e.liveIndex = -1;
}

void PhysicsWorld::Forget(Collider2D& collider) {
  if (collider.slot_ < 0) return;
  Leave(collider);
  const uint32_t slot = static_cast<uint32_t>(collider.slot_);
  Entry& e = entries_[slot];
  const uint32_t generation = e.generation + 1;
  e = Entry();
  e.generation = generation;  // contacts recorded with the old generation are dropped
  freeSlots_.push_back(slot);
  collider.slot_ = -1;
}

bool PhysicsWorld::InWorld(const Collider2D& collider) const {
  return collider.slot_ >= 0 && entries_[static_cast<uint32_t>(collider.slot_)].body != nullptr;
}

bool PhysicsWorld::ColliderContains(const Collider2D& collider, Vector2 point) const {
  if (collider.slot_ < 0) return false;
  const Entry& e = entries_[static_cast<uint32_t>(collider.slot_)];
  if (!e.body) return false;
  for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext())
    if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
  return false;
}

void PhysicsWorld::TriggerChanged(Collider2D& collider) {
  if (collider.slot_ >= 0) entries_[static_cast<uint32_t>(collider.slot_)].trigger = collider.isTrigger();
}

void PhysicsWorld::CreateBody(Entry& e, uint32_t slot) {
  WorldPose pose;
  ComputeWorldPose(e.transform, pose);
  if (!Finite(pose)) pose = WorldPose{Vector3(), Quaternion::identity(), Vector3::one()};
  e.stamp = e.transform->TakeWorldPoseStamp();
  e.rotation = pose.rotation;
  e.scale3 = pose.scale;
  PlanarFrame(pose.rotation, pose.scale, e.angle, e.scale);
  e.x = pose.position.x;
  e.y = pose.position.y;

  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(e.x, e.y);
  def.angle = e.angle;
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  def.awake = true;
  def.fixedRotation = true;
  def.enabled = false;  // out of Box2D's broad phase: pairs are found here, per layer
  def.userData.pointer = slot;
  e.body = world_->CreateBody(&def);
  e.hasFat = false;
  BuildFixtures(e, slot);
}

void PhysicsWorld::DestroyBody(Entry& e) {
  EndContactsOf(static_cast<uint32_t>(e.body->GetUserData().pointer));  // touching ones end here
  RemoveQueryProxy(e);
  world_->DestroyBody(e.body);
  e.body = nullptr;
  e.hasFat = false;
}

void PhysicsWorld::BuildFixtures(Entry& e, uint32_t slot) {
  shapes_.Clear();
  e.collider->AppendShapes(e.scale, shapes_);

  // Same pieces as before: change them in place (contacts belong to the pair of colliders, so a
  // brick that squeezes never leaves and re-enters what it touches either way).
  size_t existing = 0;
  size_t polygons = 0;
  for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) {
    ++existing;
    if (f->GetType() == b2Shape::e_polygon) ++polygons;
  }
  if (existing != 0 && existing == shapes_.count() && polygons == shapes_.polygons.size()) {
    size_t p = 0, c = 0;
    for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->GetType() == b2Shape::e_polygon)
        *static_cast<b2PolygonShape*>(f->GetShape()) = shapes_.polygons[p++];
      else
        *static_cast<b2CircleShape*>(f->GetShape()) = shapes_.circles[c++];
    }
  } else {
    while (b2Fixture* f = e.body->GetFixtureList()) e.body->DestroyFixture(f);
    b2FixtureDef def;
    def.isSensor = true;
    def.density = 0.0f;
    def.userData.pointer = slot;
    def.filter = CategoryFilter(e.layer);
    for (const b2PolygonShape& s : shapes_.polygons) {
      def.shape = &s;
      e.body->CreateFixture(&def);
    }
    for (const b2CircleShape& s : shapes_.circles) {
      def.shape = &s;
      e.body->CreateFixture(&def);
    }
  }
  UpdateFatBox(e, slot, b2Vec2(0.0f, 0.0f), true);
}

// The box pairs are judged by: the pieces' box with a margin, stretched along the last move, kept
// until the pieces leave it or it grows far too loose (the rule of Box2D's own broad phase). Only a
// new box makes the collider look for new pairs, and only a new box needs its tree proxy refreshed.
void PhysicsWorld::UpdateFatBox(Entry& e, uint32_t slot, b2Vec2 displacement, bool reshaped) {
  b2AABB tight;
  bool any = false;
  const b2Transform& xf = e.body->GetTransform();
  for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB piece;
    f->GetShape()->ComputeAABB(&piece, xf, 0);
    if (any) {
      tight.Combine(piece);
    } else {
      tight = piece;
      any = true;
    }
  }
  ++e.changes;
  if (!any) {
    if (e.hasFat) {
      e.hasFat = false;
      MarkQueryStale(e, slot);
    }
    return;
  }
  e.tight = tight;
  const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
  b2AABB fat;
  fat.lowerBound = tight.lowerBound - r;
  fat.upperBound = tight.upperBound + r;
  const b2Vec2 d = b2_aabbMultiplier * displacement;
  (d.x < 0.0f ? fat.lowerBound.x : fat.upperBound.x) += d.x;
  (d.y < 0.0f ? fat.lowerBound.y : fat.upperBound.y) += d.y;
  if (e.hasFat && !reshaped && e.fat.Contains(tight)) {
    b2AABB huge;
    huge.lowerBound = fat.lowerBound - 4.0f * r;
    huge.upperBound = fat.upperBound + 4.0f * r;
    if (huge.Contains(e.fat)) return;
  }
  e.fat = fat;
  e.hasFat = true;
  MarkMoved(e, slot);
  MarkQueryStale(e, slot);
}

// A tree proxy is refreshed only when a query names its layer; it carries the collider's fat box.
void PhysicsWorld::UpdateQueryProxy(Entry& e, uint32_t slot) {
  e.queryStale = false;
  RemoveQueryProxy(e);
  if (!e.body || !e.hasFat || e.layer < 0 || e.layer >= LayerMask::kLayerCount) return;
  // The tree widens what it is given by its margin: hand it the fat box less that margin.
  const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
  b2AABB box;
  box.lowerBound = e.fat.lowerBound + r;
  box.upperBound = e.fat.upperBound - r;
  e.queryProxy = trees_.Add(e.layer, box, slot);
  e.queryLayer = e.layer;
}

void PhysicsWorld::RemoveQueryProxy(Entry& e) {
  if (e.queryProxy >= 0) trees_.Remove(e.queryLayer, e.queryProxy);
  e.queryProxy = -1;
}

void PhysicsWorld::MarkQueryStale(Entry& e, uint32_t slot) {
  if (e.queryStale && e.staleLayer == e.layer) return;
  if (e.layer < 0 || e.layer >= LayerMask::kLayerCount) {
    RemoveQueryProxy(e);
    return;
  }
  e.queryStale = true;
  e.staleLayer = e.layer;
  // Room for a full board from the start, so a layer's list hardly ever grows in play.
  if (stale_[e.layer].capacity() < live_.size()) stale_[e.layer].reserve(std::max<size_t>(2 * live_.size(), 1024));
  stale_[e.layer].push_back(slot);
  staleLayers_ |= 1u << e.layer;
}

void PhysicsWorld::Fresh(uint32_t mask) const {
  uint32_t layers = mask & staleLayers_;
  if (!layers) return;
  // Logically const: the trees only cache where the bodies are.
  auto* self = const_cast<PhysicsWorld*>(this);
  while (layers) {
    const int l = __builtin_ctz(layers);
    layers &= layers - 1;
    for (uint32_t slot : self->stale_[l]) {
      Entry& e = self->entries_[slot];
      if (e.queryStale && e.staleLayer == l) self->UpdateQueryProxy(e, slot);
    }
    self->stale_[l].clear();
    self->staleLayers_ &= ~(1u << l);
  }
}

void PhysicsWorld::RebuildShapes(Collider2D& collider) {
  if (collider.slot_ < 0) return;
  const uint32_t slot = static_cast<uint32_t>(collider.slot_);
  Entry& e = entries_[slot];
  if (e.body) BuildFixtures(e, slot);
}

// ---------------------------------------------------------------- stepping

// Reads a pose that may have changed; true when the pose given to Box2D did.
bool PhysicsWorld::SyncOne(Entry& e, uint32_t slot) {
  WorldPose pose;
  ComputeWorldPose(e.transform, pose);
  if (!Finite(pose)) return false;
  const b2Vec2 displacement(pose.position.x - e.x, pose.position.y - e.y);
  bool moved = pose.position.x != e.x || pose.position.y != e.y;
  if (!(pose.rotation == e.rotation) || !(pose.scale == e.scale3)) {
    e.rotation = pose.rotation;
    e.scale3 = pose.scale;
    float angle;
    Vector2 scale;
    PlanarFrame(pose.rotation, pose.scale, angle, scale);
    moved = moved || angle != e.angle;
    e.angle = angle;
    if (!(scale == e.scale)) {
      e.scale = scale;
      e.x = pose.position.x;
      e.y = pose.position.y;
      e.body->SetTransform(b2Vec2(e.x, e.y), e.angle);
      BuildFixtures(e, slot);
      return true;
    }
  }
  if (!moved) return false;
  e.x = pose.position.x;
  e.y = pose.position.y;
  e.body->SetTransform(b2Vec2(e.x, e.y), e.angle);
  UpdateFatBox(e, slot, displacement, false);
  return true;
}

void PhysicsWorld::SyncPoses() {
  for (size_t i = 0; i < live_.size(); ++i) {
    const uint32_t slot = live_[i];
    Entry& e = entries_[slot];
    const int layer = e.collider->gameObject()->layer();
    if (layer != e.layer) {
      e.layer = layer;
      e.layerBit = LayerBit(layer);
      SetCategory(e);
      Refilter(slot);
      MarkMoved(e, slot);        // it may meet new pairs in its new layer
      MarkQueryStale(e, slot);   // and its proxy goes into its new layer's tree
    }
    // Most colliders stand still from step to step: only the moved ones pay for a call.
    const uint64_t stamp = e.transform->TakeWorldPoseStamp();
    if (stamp == e.stamp) continue;
    e.stamp = stamp;
    SyncOne(e, slot);
  }
}

void PhysicsWorld::Simulate() {
  SyncPoses();
  stepping_ = true;
  FindNewContacts();
  UpdateContacts();
  stepping_ = false;
}

// Each collider that left its fat box asks the trees of the layers it may meet; a pair of two
// movers is asked for once, by the later slot.
void PhysicsWorld::FindNewContacts() {
  struct Query {
    PhysicsWorld* world;
    const b2DynamicTree* tree = nullptr;
    uint32_t self = 0;
    bool QueryCallback(int32 proxyId) {
      const uint32_t other = physics_detail::LayerTrees::Slot(*tree, proxyId);
      if (other == self) return true;
      const Entry& o = world->entries_[other];
      if (o.moved && other > self) return true;
      if (!world->ShouldCollide(self, other) || world->contacts_.Find(self, other) >= 0) return true;
      const int32_t id = world->contacts_.Create(self, other);
      // The outline's side hears first when an outline meets a round collider.
      auto round = [](const Entry& e) {
        const b2Fixture* f = e.body->GetFixtureList();
        return f && f->GetType() == b2Shape::e_circle;
      };
      const uint32_t a = std::min(self, other), b = std::max(self, other);
      world->contacts_.at(id).bFirst = round(world->entries_[a]) && !round(world->entries_[b]);
      return true;
    }
  } q{this};
  for (uint32_t slot : moved_) {
    Entry& e = entries_[slot];
    if (!e.moved || !e.body || !e.hasFat || e.layer < 0 || e.layer >= LayerMask::kLayerCount) continue;
    q.self = slot;
    const uint32_t mask = layerMasks_[e.layer];
    Fresh(mask);
    const b2AABB& box = e.fat;
    for (uint32_t layers = trees_.Occupied(mask); layers; layers &= layers - 1) {
      q.tree = &trees_.tree(__builtin_ctz(layers));
      q.tree->Query(&q, box);
    }
  }
  for (uint32_t slot : moved_) entries_[slot].moved = false;
  moved_.clear();
}

// Every pair is tested again: begins and ends are recorded, pairs whose boxes parted are dropped.
void PhysicsWorld::UpdateContacts() {
  for (int32_t id = contacts_.head(); id >= 0;) {
    physics_detail::ContactList::Contact& c = contacts_.at(id);
    const int32_t next = c.next;
    const Entry& a = entries_[c.a];
    const Entry& b = entries_[c.b];
    if (c.refilter) {
      c.refilter = false;
      if (!ShouldCollide(c.a, c.b)) {
        EndContact(id);
        id = next;
        continue;
      }
    }
    if (!a.hasFat || !b.hasFat || !b2TestOverlap(a.fat, b.fat)) {
      EndContact(id);
      id = next;
      continue;
    }
    // Neither side moved or changed since the last test: the answer stands (a heap of landed
    // balls on the floor costs nothing).
    if (c.tested && c.changesA == a.changes && c.changesB == b.changes) {
      id = next;
      continue;
    }
    c.tested = true;
    c.changesA = a.changes;
    c.changesB = b.changes;
    const bool touching = b2TestOverlap(a.tight, b.tight) && Touching(a, b);
    if (touching != c.touching) {
      c.touching = touching;
      RecordContact(c, touching);
    }
    id = next;
  }
}

bool PhysicsWorld::Touching(const Entry& a, const Entry& b) const {
  const b2Transform& xa = a.body->GetTransform();
  const b2Transform& xb = b.body->GetTransform();
  for (const b2Fixture* fa = a.body->GetFixtureList(); fa; fa = fa->GetNext())
    for (const b2Fixture* fb = b.body->GetFixtureList(); fb; fb = fb->GetNext())
      if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, xa, xb)) return true;
  return false;
}

void PhysicsWorld::EndContact(int32_t id) {
  const physics_detail::ContactList::Contact& c = contacts_.at(id);
  if (c.touching) RecordContact(c, false);
  contacts_.Destroy(id);
}

void PhysicsWorld::EndContactsOf(uint32_t slot) {
  while (contacts_.first(slot) >= 0) EndContact(contacts_.first(slot));
}

void PhysicsWorld::RecordContact(const physics_detail::ContactList::Contact& c, bool begin) {
  const uint32_t a = c.bFirst ? c.b : c.a;
  const uint32_t b = c.bFirst ? c.a : c.b;
  events_.push_back({a, entries_[a].generation, b, entries_[b].generation, begin});
}

Collider2D* PhysicsWorld::Resolve(uint32_t slot, uint32_t generation) const {
  const Entry& e = entries_[slot];
  if (e.generation != generation || !e.collider) return nullptr;
  if (e.collider->isDestroyed()) return nullptr;
  const GameObject* go = e.collider->gameObject();
  if (!go || go->isDestroying()) return nullptr;  // queued for destruction counts as gone
  return e.collider;
}

void PhysicsWorld::Dispatch() {
  if (events_.empty()) return;
  dispatching_ = true;
  // Only what the step recorded is handed out now. Contacts ended by callbacks (a collider switched
  // off) are kept for the next dispatch, so nothing switched off here is mentioned again in this one.
  const size_t count = events_.size();
  for (size_t i = 0; i < count; ++i) {
    const ContactEvent ev = events_[i];
    Collider2D* a = Resolve(ev.slotA, ev.generationA);
    Collider2D* b = Resolve(ev.slotB, ev.generationB);
    if (!a || !b) continue;
    if (ev.begin && (!InWorld(*a) || !InWorld(*b))) continue;
    const bool trigger = a->isTrigger() || b->isTrigger();
    if (ev.begin || a->gameObject()->activeInHierarchy()) Deliver(*a, *b, trigger, ev.begin);
    // Whatever the first side did may have removed either collider.
    a = Resolve(ev.slotA, ev.generationA);
    b = Resolve(ev.slotB, ev.generationB);
    if (!a || !b) continue;
    if (ev.begin && (!InWorld(*a) || !InWorld(*b))) continue;
    if (ev.begin || b->gameObject()->activeInHierarchy()) Deliver(*b, *a, trigger, ev.begin);
  }
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count));
  dispatching_ = false;
}

void PhysicsWorld::Deliver(Collider2D& self, Collider2D& other, bool trigger, bool begin) {
  GameObject* go = self.gameObject();
  const uint32_t selfSlot = static_cast<uint32_t>(self.slot_), otherSlot = static_cast<uint32_t>(other.slot_);
  const uint32_t selfGen = entries_[selfSlot].generation, otherGen = entries_[otherSlot].generation;

  Collision2D collision;
  if (!trigger) {
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.gameObject = other.gameObject();
    const b2Body* sb = entries_[selfSlot].body;
    const b2Body* ob = entries_[otherSlot].body;
    if (begin && sb && ob)
      collision.contactCount = physics_detail::ContactPoints(*sb, *ob, collision.contacts, collision.normal);
  }

  const auto& components = go->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (trigger) {
      if (begin)
        c->OnTriggerEnter2D(other);
      else
        c->OnTriggerExit2D(other);
    } else {
      if (begin)
        c->OnCollisionEnter2D(collision);
      else
        c->OnCollisionExit2D(collision);
    }
    // Stop as soon as either side is gone (or, for a begin, switched off).
    if (!Resolve(selfSlot, selfGen) || !Resolve(otherSlot, otherGen)) return;
    if (begin && (!InWorld(self) || !InWorld(other))) return;
  }
}

// ---------------------------------------------------------------- queries

namespace {

// Tests every piece of one collider against the ray; the nearest piece counts.
template <class Entry>
bool RayCastEntry(const Entry& e, const b2RayCastInput& input, ShapeRayHit& best) {
  b2RayCastInput in = input;
  bool hitAny = false;
  const b2Transform& xf = e.body->GetTransform();
  for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) {
    ShapeRayHit hit;
    if (!RayCastShape(*f->GetShape(), xf, in, !e.trigger, hit)) continue;
    best = hit;
    in.maxFraction = hit.fraction;
    hitAny = true;
  }
  return hitAny;
}

bool PrepareRay(Vector2 origin, Vector2& direction, float& distance, b2RayCastInput& input) {
  if (!(distance > 0.0f)) return false;
  const float m = direction.magnitude();
  if (!(m > 1e-12f) || !std::isfinite(m) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return false;
  direction = direction / m;
  distance = std::min(distance, kMaxRayLength);
  input.p1.Set(origin.x, origin.y);
  input.p2.Set(origin.x + direction.x * distance, origin.y + direction.y * distance);
  input.maxFraction = 1.0f;
  return (input.p2 - input.p1).LengthSquared() > 0.0f;  // Box2D asserts on an empty segment
}

}  // namespace

struct PhysicsWorld::RayClosest {
  const PhysicsWorld* world;
  const b2DynamicTree* tree = nullptr;
  bool triggers;
  const Entry* best = nullptr;
  b2Vec2 normal;
  float fraction = 0;

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const Entry& e = world->entries_[physics_detail::LayerTrees::Slot(*tree, proxyId)];
    if (e.trigger && !triggers) return -1.0f;
    ShapeRayHit hit;
    if (!RayCastEntry(e, input, hit)) return -1.0f;
    best = &e;
    normal = hit.normal;
    fraction = hit.fraction;
    return hit.fraction;  // clips the ray; 0 ends the walk (nothing can be closer)
  }
};

struct PhysicsWorld::RayAll {
  const PhysicsWorld* world;
  const b2DynamicTree* tree = nullptr;
  bool triggers;
  Vector2 origin, direction;
  float length;
  RaycastHit2D* results;
  int capacity;
  int count = 0;

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const Entry& e = world->entries_[physics_detail::LayerTrees::Slot(*tree, proxyId)];
    if (e.trigger && !triggers) return -1.0f;
    ShapeRayHit hit;
    if (!RayCastEntry(e, input, hit)) return -1.0f;
    RaycastHit2D h;
    world->FillHit(e, hit.normal, hit.fraction, origin, direction, length, h);
    int at = count;
    while (at > 0 && results[at - 1].distance > h.distance) --at;
    if (at >= capacity) return input.maxFraction;
    const int last = std::min(count, capacity - 1);
    for (int j = last; j > at; --j) results[j] = results[j - 1];
    results[at] = h;
    count = std::min(count + 1, capacity);
    return input.maxFraction;
  }
};

void PhysicsWorld::FillHit(const Entry& e, const b2Vec2& normal, float fraction, Vector2 origin, Vector2 dir,
                           float length, RaycastHit2D& hit) const {
  hit.collider = e.collider;
  hit.distance = fraction * length;
  hit.fraction = fraction;
  hit.point = origin + dir * hit.distance;
  hit.normal = Vector2(normal.x, normal.y);
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) const {
  RaycastHit2D result;
  b2RayCastInput input;
  if (!PrepareRay(origin, direction, distance, input)) return result;
  Fresh(layerMask);
  RayClosest cb{this, nullptr, queriesHitTriggers};
  for (uint32_t layers = trees_.Occupied(layerMask); layers; layers &= layers - 1) {
    cb.tree = &trees_.tree(__builtin_ctz(layers));
    cb.tree->RayCast(&cb, input);
    if (cb.best) {
      if (cb.fraction <= 0.0f) break;
      input.maxFraction = cb.fraction;  // later layers only need to look closer
    }
  }
  if (cb.best) FillHit(*cb.best, cb.normal, cb.fraction, origin, direction, distance, result);
  return result;
}

int PhysicsWorld::RaycastNonAlloc(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                                  RaycastHit2D* results, int capacity) const {
  b2RayCastInput input;
  if (capacity <= 0 || !PrepareRay(origin, direction, distance, input)) return 0;
  Fresh(layerMask);
  RayAll cb{this, nullptr, queriesHitTriggers, origin, direction, distance, results, capacity};
  for (uint32_t layers = trees_.Occupied(layerMask); layers; layers &= layers - 1) {
    cb.tree = &trees_.tree(__builtin_ctz(layers));
    cb.tree->RayCast(&cb, input);
  }
  return cb.count;
}

void PhysicsWorld::CollectBoxes(uint32_t layerMask, std::vector<Rect>& out,
                                std::vector<const Collider2D*>& colliders) const {
  out.clear();
  colliders.clear();
  for (const Entry& e : entries_) {
    if (!e.collider || !e.body || !e.hasFat || e.layer < 0 || e.layer >= 32) continue;
    if (!(layerMask & (1u << e.layer))) continue;
    const b2AABB& b = e.tight;
    out.push_back({b.lowerBound.x, b.lowerBound.y, b.upperBound.x - b.lowerBound.x, b.upperBound.y - b.lowerBound.y});
    colliders.push_back(e.collider);
  }
}

int PhysicsWorld::RaycastEach(Vector2 origin, Vector2 direction, float distance, const Collider2D* const* colliders,
                              int count, RaycastHit2D* hits) const {
  for (int i = 0; i < count; ++i) hits[i] = RaycastHit2D{};
  b2RayCastInput input;
  if (!PrepareRay(origin, direction, distance, input)) return 0;
  int found = 0;
  for (int i = 0; i < count; ++i) {
    const Collider2D* c = colliders[i];
    if (!c || c->slot_ < 0) continue;
    const Entry& e = entries_[static_cast<uint32_t>(c->slot_)];
    if (!e.body || (e.trigger && !queriesHitTriggers)) continue;
    ShapeRayHit hit;
    if (!RayCastEntry(e, input, hit)) continue;
    FillHit(e, hit.normal, hit.fraction, origin, direction, distance, hits[i]);
    ++found;
  }
  return found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask) const {
  struct Query {
    const PhysicsWorld* world;
    const b2DynamicTree* tree;
    b2Vec2 p;
    Collider2D* found = nullptr;
    bool QueryCallback(int32 proxyId) {
      const Entry& e = world->entries_[physics_detail::LayerTrees::Slot(*tree, proxyId)];
      for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext())
        if (f->TestPoint(p)) {
          found = e.collider;
          return false;
        }
      return true;
    }
  } q{this, nullptr, b2Vec2(point.x, point.y)};
  Fresh(layerMask);
  b2AABB box;
  box.lowerBound = q.p;
  box.upperBound = q.p;
  for (uint32_t layers = trees_.Occupied(layerMask); layers && !q.found; layers &= layers - 1) {
    q.tree = &trees_.tree(__builtin_ctz(layers));
    q.tree->Query(&q, box);
  }
  return q.found;
}

}  // namespace platform
