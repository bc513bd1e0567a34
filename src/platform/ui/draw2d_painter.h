/*
 * Passes the painter calls it overrides, argument for argument, to a Draw2D list, so graphics can
 * draw without knowing the renderer.
 */
#pragma once
// The UI's drawing calls recorded on the renderer's 2D list.
#include "platform/render/draw2d.h"
#include "platform/ui/ui_painter.h"

namespace platform {

class Draw2DPainter final : public UiPainter {
 public:
  explicit Draw2DPainter(Draw2D& d) : d_(d) {}
  void RoundedRect(Rect r, float radius, Color fill, float borderWidth, Color border) override {
    d_.RoundedRect(r, radius, fill, borderWidth, border);
  }
  void Image(Rect r, const std::shared_ptr<Texture2D>& texture, Color tint, Rect uv) override {
    d_.Image(r, texture, tint, uv);
  }
  void ImageRotated(Vector2 center, Vector2 size, float degrees, const std::shared_ptr<Texture2D>& texture,
                    Color tint, Rect uv) override {
    d_.ImageRotated(center, size, degrees, texture, tint, uv);
  }
  void Text(std::string_view utf8, Rect r, float size, Color color, float alignX, float alignY, FontStyle style,
            float outlineWidth, Color outline) override {
    d_.Text(utf8, r, size, color, alignX, alignY, style, outlineWidth, outline);
  }
  // No clip stack is kept here, so callers must match each push with a pop.
  void PushClip(Rect r) override { d_.PushClip(r); }
  void PopClip() override { d_.PopClip(); }

 private:
  // Held by reference and not owned: the list must outlive the painter, which CanvasRegistry
  // creates for a single overlay callback.
  Draw2D& d_;
};

}  // namespace platform
