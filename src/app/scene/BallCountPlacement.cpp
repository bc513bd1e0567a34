/*
 * Positions the launcher's ball count label every frame: first beside the launcher, then higher if
 * the skill bar would cover it. The overlap is measured in screen space and turned back into world
 * units through the camera.
 */
#include "app/scene/BallCountPlacement.h"

#include "story/CameraManager.h"

namespace volleyra_app {

platform::Vector3 BallCountPlacement::Place(float launcherX, float labelWidth) const {
  // Right of the middle the label goes left, otherwise right. A label 0.5 wide has its centre 0.36
  // + 0.25 = 0.61 away.
  const float side = launcherX > boardCenterX ? -1.0f : 1.0f;
  return {side * (clearance + 0.5f * labelWidth), height, -0.2f};
}

void BallCountPlacement::LateUpdate() {
  platform::TextMesh* t = label.get();
  if (!t || !t->gameObject()->activeSelf()) return;
  platform::Transform* parent = t->transform()->parent();
  const float x = parent ? parent->position().x : t->transform()->position().x;
  const platform::Vector2 size = t->localSize();
  platform::Vector3 at = Place(x, size.x);
  // Reset to the unlifted place each frame, so lifts never add up.
  t->transform()->SetLocalPosition(at);
  platform::RectTransform* bar = keepAbove.get();
  if (!camera) camera = CameraManager::CalculateCam;
  platform::Camera* cam = camera.get();
  if (!bar || !cam || !bar->gameObject()->activeInHierarchy()) return;
  // Lifted by the part of the label that would lie under the bar's top edge.
  const platform::Vector3 world = t->transform()->position();
  const float bottom = cam->WorldToScreenPoint({world.x, world.y - 0.5f * size.y, world.z}).y;
  const platform::Rect r = bar->worldRect();
  const float top = r.y + r.height;
  if (bottom >= top) return;
  const platform::Vector3 lifted = cam->ScreenToWorldPoint({0, top, 0});
  const platform::Vector3 low = cam->ScreenToWorldPoint({0, bottom, 0});
  at.y += lifted.y - low.y;
  t->transform()->SetLocalPosition(at);
}

}  // namespace volleyra_app
