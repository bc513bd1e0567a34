#pragma once
// RectMask2D: children are drawn (and hit) only inside this object's rectangle.
#include "platform/core/engine.h"

namespace platform {

class RectMask2D final : public ComponentOf<RectMask2D> {};

}  // namespace platform
