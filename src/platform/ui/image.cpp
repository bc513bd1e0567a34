/*
 * Draws a sprite or a rounded rectangle by shaping it in local units and then placing it with the
 * object's world matrix. Populate shrinks the rectangle for the aspect ratio first and for the
 * fill second, trimming the texture window along with the fill so that the picture is cut, not
 * squeezed. It then ends in one painter call: a rotated image, an upright image or a rounded
 * rectangle.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace platform {

Vector2 Image::preferredSize() const {
  if (!sprite) return Vector2::zero();
  return {sprite->width() * spriteUV.width, sprite->height() * spriteUV.height};
}

void Image::Populate(UiPainter& painter, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Shaped in local units first (aspect, fill), then placed in the world.
  Rect r = rt->rect();
  Rect uv = spriteUV;
  if (r.width <= 0 || r.height <= 0) return;
  const Color c = DrawColor(color, alpha);
  // A fully transparent colour does not end the drawing while a visible border is set.
  if (c.a <= 0.0f && (borderWidth <= 0 || borderColor.a <= 0)) return;

  if (sprite && preserveAspect) {
    const Vector2 ps = preferredSize();
    if (ps.x > 0 && ps.y > 0) {
      const float aspect = ps.x / ps.y;
      // A square sprite in a 200 x 100 rectangle is drawn 100 x 100, moved in by 50 on the left.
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
        // Origin 1 keeps the far end: with f = 0.25 and a full window, uv.x moves to 0.75 and the
        // width becomes 0.25.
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

  const Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 ex = m.MultiplyVector({1, 0, 0}), ey = m.MultiplyVector({0, 1, 0});
  const float sx = std::sqrt(ex.x * ex.x + ex.y * ex.y), sy = std::sqrt(ey.x * ey.x + ey.y * ey.y);
  if (sx <= 0 || sy <= 0) return;
  // A negative cross product of the two axes means the pose flips the picture, which no angle
  // alone can express.
  const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0;
  const float degrees = std::atan2(ex.y, ex.x) * Mathf::Rad2Deg;
  const bool turned = std::fabs(degrees) > 0.01f || mirrored;

  if (sprite && turned) {
    // A turned picture (the tutorial hand pointing down) is drawn turned.
    const Vector3 center = m.MultiplyPoint3x4({r.center().x, r.center().y, 0});
    // Turning follows the x axis; a mirrored pose then has its y axis reversed.
    if (mirrored) {
      uv.y += uv.height;
      uv.height = -uv.height;
    }
    painter.ImageRotated({center.x, center.y}, {r.width * sx, r.height * sy}, degrees, sprite, c, uv);
    return;
  }

  // Axis-aligned: the bounds of the placed corners.
  const Vector3 a = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), b = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
  // Without a sprite the pose may still be turned, so all four corners count towards the bounds.
  const Vector3 a2 = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}), b2 = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
  const float x0 = std::min({a.x, b.x, a2.x, b2.x}), x1 = std::max({a.x, b.x, a2.x, b2.x});
  const float y0 = std::min({a.y, b.y, a2.y, b2.y}), y1 = std::max({a.y, b.y, a2.y, b2.y});
  const Rect world{x0, y0, x1 - x0, y1 - y0};
  if (sprite) {
    painter.Image(world, sprite, c, uv);
  } else {
    // One unit serves both axes; taking the smaller scale keeps a stretch along one axis from
    // thickening the border.
    const float unit = std::min(sx, sy);
    painter.RoundedRect(world, cornerRadius * unit, c, borderWidth * unit, DrawColor(borderColor, alpha));
  }
}

}  // namespace platform
