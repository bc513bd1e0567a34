#pragma once
// Camera: orthographic or perspective view into the scene, drawn into a normalised viewport rectangle
// of the screen, in order of `depth`. Conversions between world, viewport and screen points follow the
// usual engine rules: screen points are pixels of the logical screen (Screen), origin bottom-left;
// the z of a screen point is its distance in front of the camera. No GL here.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace platform {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public ComponentOf<Camera> {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};  // normalised viewport
  float depth = 0.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn: bit n = layer n
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The enabled camera tagged "MainCamera" in the current engine, or null.
  static Camera* main();
  static Camera* mainIn(Engine& engine);
  // Enabled cameras of the current engine, in drawing order (by depth).
  static std::vector<Camera*> allCameras();

  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;  // view space looks down +z
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
