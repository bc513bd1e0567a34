/*
 * Keeps enabled cameras in the engine's render registry and converts points between world,
 * viewport and screen. World points go through the camera's own frame to viewport units, where 0
 * to 1 spans the view, and then to pixels inside pixelRect(); the way back runs the same steps in
 * reverse. Throughout, z carries the depth along the camera's view axis, not a screen value.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_registry.h"
#include "platform/render/screen.h"

namespace platform {

void Camera::OnEnable() {
  if (auto* r = RenderRegistry::Of(*this)) RenderRegistry::Add(r->cameras, this);
}
void Camera::OnDisable() {
  if (auto* r = RenderRegistry::Existing(*this)) RenderRegistry::Remove(r->cameras, this);
}

// The first enabled camera with the tag wins, in registry order; depth plays no part.
Camera* Camera::mainIn(Engine& engine) {
  auto* r = engine.FindService<RenderRegistry>();
  if (!r) return nullptr;
  for (Camera* c : r->cameras)
    if (c->enabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  return e ? mainIn(*e) : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  Engine* e = Engine::CurrentOrNull();
  if (!e) return out;
  if (auto* r = e->FindService<RenderRegistry>()) {
    for (Camera* c : r->cameras)
      if (c->enabled()) out.push_back(c);
  }
  // The stable sort leaves cameras of equal depth in registry order.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  // The viewport is clipped to the screen, as engines do for rectangles that stick out.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // Both edges are clamped, not the width: x = -0.25 with width 1 gives 0 to 0.75, or 600 of 800
  // pixels.
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  if (!t) return Matrix4x4::identity();
  // Scale is fixed at one, so scaling the camera's object does not change the view.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    // orthographicSize is half the view's height: 5 with an aspect of 1.6 shows 16 by 10 units.
    float s = orthographicSize;
    return Matrix4x4::Ortho(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
  float a = aspect();
  if (orthographic) {
    float s = orthographicSize;
    return {(v.x / (s * a) + 1.0f) * 0.5f, (v.y / s + 1.0f) * 0.5f, v.z};
  }
  float k = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // Keeps the division below finite for a point level with the camera. The returned z is the real
  // one; when it is negative the point lies behind the camera and its x and y are mirrored, so
  // callers should check it.
  float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
  return {(v.x / (z * k * a) + 1.0f) * 0.5f, (v.y / (z * k) + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float a = aspect();
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, vp.z};
  } else {
    float k = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // The view widens with depth, so vp.z must be the wanted distance; at 0 every viewport point
    // lands on the camera itself. With a 90 degree view and aspect 1, viewport x 0.75 at depth 2
    // gives local x 1.
    local = {nx * k * a * vp.z, ny * k * vp.z, vp.z};
  }
  const Transform* t = transform();
  if (!t) return local;
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect p = pixelRect();
  // An empty viewport gives 0 here instead of dividing by zero.
  return {p.width > 0 ? (s.x - p.x) / p.width : 0.0f, p.height > 0 ? (s.y - p.y) / p.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
  Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  // Orthographic rays are parallel and differ just in their start on the near plane; perspective
  // rays fan out from the eye.
  if (orthographic) return {nearPoint, transform() ? transform()->forward() : Vector3::forward()};
  Vector3 eye = transform() ? transform()->position() : Vector3{};
  return {nearPoint, (nearPoint - eye).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace platform
