#pragma once
// HorizontalLayoutGroup: children in a row, left to right (see LayoutGroup).
#include "platform/ui/layout_group.h"

namespace platform {

class HorizontalLayoutGroup final : public ComponentOf<HorizontalLayoutGroup, LayoutGroup> {
 public:
  HorizontalLayoutGroup() : ComponentOf<HorizontalLayoutGroup, LayoutGroup>(false) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace platform
