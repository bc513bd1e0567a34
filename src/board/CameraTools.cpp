/*
 * Works out the visible world rectangle from a camera's position, orthographicSize and aspect.
 */
#include "board/CameraTools.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "story/CameraManager.h"

platform::Rect CameraTools::GetScreenRect() {
  platform::Camera* cam = CameraManager::CalculateCam.get();
  if (!cam) {
    platform::Debug::LogError("CameraTools.GetScreenRect: no board camera");
    return {};
  }
  return GetScreenRect(*cam);
}

platform::Rect CameraTools::GetScreenRect(const platform::Camera& camera) {
  float h = 2.0f * camera.orthographicSize;
  float w = h * camera.aspect();
  platform::Vector3 c = camera.transform()->position();
  // Size 5, aspect 0.5 and centre (0, 0) give corner (-2.5, -5), width 5 and height 10.
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}
