#pragma once
// VerticalLayoutGroup: children stacked top to bottom (see LayoutGroup).
#include "platform/ui/layout_group.h"

namespace platform {

class VerticalLayoutGroup final : public ComponentOf<VerticalLayoutGroup, LayoutGroup> {
 public:
  VerticalLayoutGroup() : ComponentOf<VerticalLayoutGroup, LayoutGroup>(true) {}
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace platform
