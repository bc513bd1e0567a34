#pragma once
// RectMask2D: children are drawn (and hit) only inside this object's rectangle.
#include "platform/core/engine.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class RectMask2D final : public ComponentOf<RectMask2D> {
  UiPartTracker tracker_;
};

}  // namespace platform
