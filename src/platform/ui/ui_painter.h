#pragma once
// The few drawing calls the UI needs, in canvas pixels (origin bottom-left, y up). The renderer's
// 2D recorder implements them for real; tests can record them.
#include <memory>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/font.h"

namespace platform {

class Texture2D;

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  virtual void RoundedRect(Rect r, float radius, Color fill, float borderWidth, Color border) = 0;
  virtual void Image(Rect r, const std::shared_ptr<Texture2D>& texture, Color tint, Rect uv) = 0;
  // A picture turned by `degrees` (counter-clockwise) about its centre.
  virtual void ImageRotated(Vector2 center, Vector2 size, float degrees, const std::shared_ptr<Texture2D>& texture,
                            Color tint, Rect uv) = 0;
  // alignX 0 left .. 1 right, alignY 0 bottom .. 1 top; lines are split at '\n'.
  virtual void Text(std::string_view utf8, Rect r, float size, Color color, float alignX, float alignY,
                    FontStyle style, float outlineWidth, Color outline) = 0;
  virtual void PushClip(Rect r) = 0;
  virtual void PopClip() = 0;
};

}  // namespace platform
