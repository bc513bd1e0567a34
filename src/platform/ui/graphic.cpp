#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(*this); }

bool Graphic::Raycast(Vector2 screenPoint) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

Rect Graphic::WorldRect(float* unitScale) const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect local = rt->rect();
  const Rect world = rt->worldRect();
  if (unitScale) {
    // Text sizes and corner radii follow the object's scale (a pulsing button, a scaled canvas).
    if (local.height != 0)
      *unitScale = world.height / local.height;
    else if (local.width != 0)
      *unitScale = world.width / local.width;
    else
      *unitScale = transform()->lossyScale().y;
  }
  return world;
}

}  // namespace platform
