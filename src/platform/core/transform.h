#pragma once
// Transform: position, rotation and scale of an object relative to its parent, and the hierarchy.
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

enum class Space { World, Self };

class Transform final : public ComponentOf<Transform> {
 public:
  Transform() = default;
  // A copy keeps the local pose only; the hierarchy is rebuilt by the template copy.
  Transform(const Transform& o)
      : ComponentOf<Transform>(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_),
        localScale_(o.localScale_) {}
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition() const { return localPosition_; }
  // Writing the value already there (an animation holding a pose) changes nothing, so it
  // leaves the caches of this branch alone.
  void SetLocalPosition(Vector3 p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    Moved();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    if (SameBits(localRotation_, q)) return;
    localRotation_ = q;
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    Moved();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  // Both kept until this object or one above it moves (see WorldChanged).
  const Matrix4x4& localToWorldMatrix() const;
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

  void Translate(Vector3 v, Space space = Space::Self);
  void Rotate(Vector3 euler, Space space = Space::Self);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // Grows whenever the local pose or the parent changes, so servers that mirror world poses (the
  // physics world) can skip objects whose chain up to the root has not changed.
  uint32_t version() const { return version_; }
  // Renewed whenever the world pose may have changed (this object or one above it moved, or the
  // chain changed) since the stamp was last taken. A server that mirrors world poses (the physics
  // world) keeps the stamp it synced at and skips the object while it reads the same, without
  // walking the chain up to the root.
  uint64_t TakeWorldPoseStamp() const {
    // An object whose pose was taken is no longer all stale, and neither may be any above it: a
    // move higher up must walk down to it again and renew its stamp.
    for (const Transform* t = this; t && (t->world_.stale & kPoseUntaken); t = t->parent_)
      t->world_.stale &= ~kPoseUntaken;
    return world_.poseStamp;
  }
  // Grows whenever any object anywhere gains or loses a parent or moves among its siblings, so
  // caches of a hierarchy's shape (the UI's rectangles) know when to look again.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }
  // Grows whenever an object below this one (at any depth) gains or loses a parent or moves
  // among its siblings.
  uint32_t branchVersion() const { return branchVersion_; }
  // Grows whenever this object or one below it moves, turns, scales, or is switched on or off,
  // so a cached view of the branch (the UI's placement pass) can tell it has nothing to redo.
  uint32_t branchPoseVersion() const { return branchPoseVersion_; }
  void BranchPoseChanged() {
    for (Transform* t = this; t; t = t->parent_) ++t->branchPoseVersion_;
  }
  // worldPositionStays keeps the world pose; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  // Its block comes from the recycling pool like the objects themselves.
  using ChildList = std::vector<Transform*, recycling::Allocator<Transform*>>;
  const ChildList& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

 private:
  friend class Scene;
  friend class GameObject;
  // Equal to the last bit (0 and -0 differ; a NaN equals itself).
  template <class V>
  static bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
  }
  void AttachChildRaw(Transform* child);  // no pose change, no callbacks
  void DetachFromParentRaw();
  void BranchChanged();  // from this object up to the root
  void Moved() {
    ++version_;
    BranchPoseChanged();
    WorldChanged();
  }
  // Drops the cached world values here and below. A stale object's whole branch is already
  // stale, so the walk stops there: moving a leaf costs one flag.
  void WorldChanged() {
    if (world_.stale == kAllStale) return;
    if (!(world_.stale & kPoseUntaken)) world_.poseStamp = ++poseStamps_;
    world_.stale = kAllStale;
    for (Transform* c : children_) c->WorldChanged();
  }

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  ChildList children_;
  // World values computed from the chain up to the root, each recomputed when first asked for
  // after a change.
  // kPoseUntaken: changed since TakeWorldPoseStamp last looked.
  enum : uint8_t { kMatrixStale = 1, kInverseStale = 2, kRotationStale = 4, kPoseUntaken = 8, kAllStale = 15 };
  struct World {
    Matrix4x4 matrix, inverse;
    Quaternion rotation;
    uint64_t poseStamp = 0;
    uint8_t stale = kAllStale;
  };
  mutable World world_;
  uint32_t version_ = 0;
  uint32_t branchVersion_ = 1;
  uint32_t branchPoseVersion_ = 1;
  static inline uint64_t hierarchyVersion_ = 1;
  static inline uint64_t poseStamps_ = 0;
};

}  // namespace platform
