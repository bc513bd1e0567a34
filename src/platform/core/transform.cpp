/*
 * Derives world poses from local ones on demand and maintains the parent and child links. Setters
 * convert world values into the parent's space, store them as local values and call Moved, which
 * marks the cached world values of the branch stale. Getters then refill what is asked for,
 * climbing until they meet an ancestor whose value is still fresh. Those caches are filled inside
 * const methods, so even a read can write to this object and its ancestors.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace platform {

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (world_.stale & kMatrixStale) {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent also freshens its matrix, so a fresh child does not sit below an all-stale
    // parent. WorldChanged relies on that when it stops at a stale object.
    world_.matrix = parent_ ? parent_->localToWorldMatrix() * local : local;
    world_.stale &= ~kMatrixStale;
  }
  return world_.matrix;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  if (world_.stale & kInverseStale) {
    world_.inverse = localToWorldMatrix().inverse();
    world_.stale &= ~kInverseStale;
  }
  return world_.inverse;
}

Vector3 Transform::position() const {
  // Needs only the parent's matrix, so this object's own can stay stale.
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

// Moving this object leaves the parent's matrices as they were: a child placed in world space
// many times a frame (a trail's pieces) inverts its parent once.
void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
  Moved();
}

Quaternion Transform::rotation() const {
  if (world_.stale & kRotationStale) {
    world_.rotation = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    world_.stale &= ~kRotationStale;
  }
  return world_.rotation;
}

void Transform::SetRotation(Quaternion q) {
  // Solves world = parent * local for local: under a parent turned 90 degrees about y, a world
  // turn of 120 about y is stored as 30.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
  Moved();
}

Vector3 Transform::lossyScale() const {
  // Multiplies axis by axis, 2 over 3 giving 6, and ignores any rotation between the levels.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 v, Space space) {
  // Only rotation is applied, so the distance moved stays in world units whatever the scale.
  if (space == Space::Self) v = TransformDirection(v);
  SetPosition(position() + v);
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left. Normalizing keeps rounding errors from building up over repeated turns.
    localRotation_ = (localRotation_ * q).Normalized();
    Moved();
  } else {
    SetRotation((q * rotation()).Normalized());
  }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 d = worldPoint - position();
  // Within a millionth of a unit there is no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
    if (parent == parent_) return;
    return;  // a cycle would be made
  }
  GameObject* go = gameObject();
  // The active state and world pose must be read before the link is cut, as they depend on the old
  // parent.
  bool wasActive = go->activeInHierarchy();
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  DetachFromParentRaw();
  if (parent) parent->AttachChildRaw(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // A world scale of 6 under a parent scale of 2 becomes 3 locally. On an axis where the
    // parent's scale is 0, the world value is stored undivided.
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  Moved();
  // Without a new parent the live flag stays as it was, so a template's child that is detached
  // remains outside the live scene.
  if (parent && parent->gameObject()->live_ != go->live_) go->SetLiveRecursive(parent->gameObject()->live_);
  bool nowActive = go->activeInHierarchy();
  if (wasActive != nowActive) go->PropagateActivation(nowActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first sibling with the name is taken, with no return to later ones if the rest of the
    // path fails below it.
    for (Transform* c : t->children_) {
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts positions after removal: in {A, B, C}, moving A to 1 gives {B, A, C}, and 3
  // is clamped to 2, which SetAsLastSibling relies on.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  parent_->BranchChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs its own copy.
  ChildList kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::AttachChildRaw(Transform* child) {
  child->parent_ = this;
  // The child's caches still describe its old chain. They must go stale here, because a later
  // change above an already stale parent would not reach them.
  child->Moved();
  children_.push_back(child);
  BranchChanged();
}

void Transform::DetachFromParentRaw() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  parent_->BranchChanged();
  parent_ = nullptr;
  ++version_;
  WorldChanged();
}

void Transform::BranchChanged() {
  ++hierarchyVersion_;
  // Called on the parent whose child list changed, so the child's own branchVersion_ is not
  // raised.
  for (Transform* t = this; t; t = t->parent_) ++t->branchVersion_;
}

}  // namespace platform
