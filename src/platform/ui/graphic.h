#pragma once
// Graphic: the common part of everything the canvas draws (images, text, slider bars). Drawn in
// hierarchy order under its Canvas, so later siblings cover earlier ones. A raycast target takes
// the pointer: the top-most one under a press receives it.
#include "platform/core/engine.h"
#include "platform/ui/ui_parts.h"
#include "platform/ui/ui_painter.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  Color color = Color::white();
  bool raycastTarget = true;

  // A second colour multiplied in at draw time; controls tint their target with it (pressed,
  // disabled) without touching `color`, which game code owns.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  // Records this graphic's drawing; `alpha` is the product of the enclosing canvas groups.
  virtual void Populate(UiPainter& painter, float alpha) = 0;
  // Whether a screen point lies on this graphic.
  virtual bool Raycast(Vector2 screenPoint) const;

 protected:
  Color DrawColor(Color base, float alpha) const {
    Color c = base * tint_;
    c.a *= alpha;
    return c;
  }
  // World-space rectangle and the world size of one canvas unit.
  Rect WorldRect(float* unitScale = nullptr) const;

 private:
  Color tint_ = Color::white();
  UiPartTracker tracker_;
};

}  // namespace platform
