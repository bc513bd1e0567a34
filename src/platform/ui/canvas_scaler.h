#pragma once
// CanvasScaler: how many screen pixels one canvas unit takes. With ScaleWithScreenSize the canvas
// is laid out for the reference resolution (720 x 1280) and scaled to the screen, matching its
// width, its height or a blend of both (in log space, so a blend of 0.5 treats halving and
// doubling alike); Expand keeps the whole reference area visible, Shrink fills the screen with it.
#include "platform/core/engine.h"

namespace platform {

class CanvasScaler final : public ComponentOf<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 width .. 1 height
  float scaleFactor = 1;         // ConstantPixelSize

  float ScaleFor(Vector2 screenSize) const;
};

}  // namespace platform
