#include "app/scene/BallCountPlacement.h"

namespace volleyra_app {

platform::Vector3 BallCountPlacement::Place(float launcherX, float labelWidth) const {
  const float side = launcherX > boardCenterX ? -1.0f : 1.0f;
  return {side * (clearance + 0.5f * labelWidth), height, -0.2f};
}

void BallCountPlacement::LateUpdate() {
  platform::TextMesh* t = label.get();
  if (!t || !t->gameObject()->activeSelf()) return;
  platform::Transform* parent = t->transform()->parent();
  const float x = parent ? parent->position().x : t->transform()->position().x;
  t->transform()->SetLocalPosition(Place(x, t->localSize().x));
}

}  // namespace volleyra_app
