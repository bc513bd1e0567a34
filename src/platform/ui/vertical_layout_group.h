#pragma once
// VerticalLayoutGroup: stacks the active children top to bottom inside the padding with `spacing`
// between them. With childControlHeight / childControlWidth the group sets the children's sizes
// from their layout sizes (growing the flexible ones, or all with force expand, to fill the
// space); otherwise it keeps their sizes and only places them. childAlignment places the block
// when it does not fill the space.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class RectTransform;

class VerticalLayoutGroup final : public ComponentOf<VerticalLayoutGroup> {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  // The group's own layout sizes, from its children.
  float GetMinSize(int axis) const;
  float GetPreferredSize(int axis) const;
  float GetFlexibleSize(int axis) const;

  // Sizes and places the children along one axis.
  void SetLayout(int axis);

 private:
  void Children(std::vector<RectTransform*>& out) const;
  float ChildSize(RectTransform* c, int axis, int kind) const;  // kind 0 min, 1 preferred, 2 flexible
  UiPartTracker tracker_;
};

}  // namespace platform
