#pragma once
// Image: a rounded rectangle of colour, or a picture (sprite) tinted by the colour. Filled images
// show only `fillAmount` of themselves from one side, for bars.
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace platform {

class Image final : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Image() = default;
  Image(const Image&) = default;

  std::shared_ptr<Texture2D> sprite;
  Rect spriteUV{0, 0, 1, 1};  // the part of the texture shown (v up)
  bool preserveAspect = false;
  float cornerRadius = 0;     // canvas units
  float borderWidth = 0;      // canvas units, drawn inside the edge
  Color borderColor = Color::clear();
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;         // 0 left / bottom, 1 right / top
  float fillAmount = 1;

  void Populate(UiPainter& painter, float alpha) override;
  // The sprite's pixel size (zero without one): an image's natural size in a layout.
  Vector2 preferredSize() const;
};

}  // namespace platform
