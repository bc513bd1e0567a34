#pragma once
// LayoutGroup: places the active children of its rectangle one after another, top to bottom
// (VerticalLayoutGroup) or left to right (HorizontalLayoutGroup), inside the padding with
// `spacing` between them. With childControlWidth / childControlHeight the group sets the
// children's sizes from their layout sizes (growing the flexible ones, or all with force expand,
// to fill the space); otherwise it keeps their sizes and only places them. childAlignment places
// the block when it does not fill the space.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class RectTransform;

class LayoutGroup : public Component {
 public:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
  LayoutGroup(const LayoutGroup&) = default;

  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  bool isVertical() const { return vertical_; }

  // The group's own layout sizes, from its children (axis 0 horizontal, 1 vertical).
  float GetMinSize(int axis) const;
  float GetPreferredSize(int axis) const;
  float GetFlexibleSize(int axis) const;

  // Sizes and places the children along one axis.
  void SetLayout(int axis);

 private:
  void Children(std::vector<RectTransform*>& out) const;
  float ChildSize(RectTransform* c, int axis, int kind) const;  // kind 0 min, 1 preferred, 2 flexible
  float Total(int axis, int kind) const;
  void SetAlong(int axis, const std::vector<RectTransform*>& kids);
  void SetAcross(int axis, const std::vector<RectTransform*>& kids);
  bool vertical_;
  UiPartTracker tracker_;
};

}  // namespace platform
