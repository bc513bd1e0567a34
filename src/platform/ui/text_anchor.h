#pragma once
// Where content sits inside a rectangle: nine anchors, rows top to bottom.
#include "platform/core/math.h"
#include "platform/render/text_mesh.h"  // TextAnchor: one anchor type for 3D labels and UI text

namespace platform {

// Horizontal fraction: 0 left, 0.5 centre, 1 right.
inline float AnchorFractionX(TextAnchor a) { return 0.5f * static_cast<float>(static_cast<int>(a) % 3); }
// Vertical fraction measured from the top: 0 upper, 0.5 middle, 1 lower.
inline float AnchorFractionFromTop(TextAnchor a) { return 0.5f * static_cast<float>(static_cast<int>(a) / 3); }

// Inner margins in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

}  // namespace platform
