#include "skills/SuperCell.h"

#include <algorithm>

#include "board/Constants.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"

using Corvane::Volleyra::Constants;

SuperCell::SuperCell(const SuperCell& o)
    : ComponentOf<SuperCell>(o),
      Type(o.Type),
      OnCollision(o.OnCollision),
      ExpOnAwake(o.ExpOnAwake),
      globalCellsOwner_(o.globalCellsOwner_),
      external_(o.external_) {
  // A copy of a cell that uses its own list gets its own (empty) list too.
  GlobalCells = o.external_ ? o.GlobalCells : &ownCells_;
}

void SuperCell::SetGlobalCells(CellList* list, platform::Component* owner) {
  external_ = list != nullptr && list != &ownCells_;
  GlobalCells = external_ ? list : &ownCells_;
  globalCellsOwner_ = owner;
}

void SuperCell::SetOff() {
  if (OnCollision.HasSubscribers()) OnCollision.Invoke(this);
}

void SuperCell::Update() {
  if (ExpOnAwake) SetOff();
}

void SuperCell::OnDestroy() {
  // The board may already be gone at scene teardown.
  if (external_ && !globalCellsOwner_) return;
  if (!GlobalCells) return;
  // Compare ids: the handle to this object may already read null while it is being destroyed.
  const platform::ObjectId self = gameObject()->id();
  std::erase_if(*GlobalCells, [self](const platform::Ref<platform::GameObject>& r) { return r.id() == self; });
}

void SuperCell::OnCollisionEnter2D(platform::Collision2D& collision) {
  platform::GameObject* other = collision.gameObject;
  if (other && (other->CompareTag(Constants::BALL_TAG) || other->CompareTag(Constants::VFX_TAG))) SetOff();
}

void SuperCell::OnTriggerEnter2D(platform::Collider2D& other) {
  if (other.CompareTag(Constants::VFX_TAG)) SetOff();
}
