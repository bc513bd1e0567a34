#include "platform/ui/image.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace platform {

Vector2 Image::preferredSize() const {
  if (!sprite) return Vector2::zero();
  return {sprite->width() * spriteUV.width, sprite->height() * spriteUV.height};
}

void Image::Populate(UiPainter& painter, float alpha) {
  float unit = 1;
  Rect r = WorldRect(&unit);
  Rect uv = spriteUV;
  if (r.width <= 0 || r.height <= 0) return;
  const Color c = DrawColor(color, alpha);
  if (c.a <= 0.0f && (borderWidth <= 0 || borderColor.a <= 0)) return;

  if (sprite && preserveAspect) {
    const Vector2 ps = preferredSize();
    if (ps.x > 0 && ps.y > 0) {
      const float aspect = ps.x / ps.y;
      if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
      } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
      }
    }
  }

  if (type == Type::Filled) {
    const float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      const float w = r.width * f;
      if (fillOrigin == 1) {
        r.x += r.width - w;
        uv.x += uv.width * (1 - f);
      }
      r.width = w;
      uv.width *= f;
    } else {
      const float h = r.height * f;
      if (fillOrigin == 1) {
        r.y += r.height - h;
        uv.y += uv.height * (1 - f);
      }
      r.height = h;
      uv.height *= f;
    }
  }

  if (sprite) {
    painter.Image(r, sprite, c, uv);
  } else {
    Color border = DrawColor(borderColor, alpha);
    painter.RoundedRect(r, cornerRadius * unit, c, borderWidth * unit, border);
  }
}

}  // namespace platform
