#pragma once
// The sizes a layout reads from an element: minimum, preferred and flexible, per axis
// (0 horizontal, 1 vertical). A LayoutElement's values win; otherwise the largest natural size of
// the object's text, image or layout group.
#include "platform/core/engine.h"

namespace platform {

class RectTransform;

struct LayoutUtility {
  static float GetMinSize(RectTransform* rt, int axis);
  static float GetPreferredSize(RectTransform* rt, int axis);
  static float GetFlexibleSize(RectTransform* rt, int axis);
  // Whether a layout group should place this child at all.
  static bool TakesPart(RectTransform* rt);
};

}  // namespace platform
