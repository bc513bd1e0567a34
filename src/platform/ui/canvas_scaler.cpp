/*
 * Turns a screen size into one uniform scale factor, falling back to 1 when a size or the fixed
 * factor is not positive.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float sx = screen.x / referenceResolution.x;
  const float sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float t = Mathf::Clamp01(matchWidthOrHeight);
      // At 1440 x 1920 against 720 x 1280 the ratios are 2 and 1.5; t = 0.5 gives about 1.73.
      return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
    }
  }
}

}  // namespace platform
