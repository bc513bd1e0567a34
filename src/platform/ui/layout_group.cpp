/*
 * Lays out an object's child rectangles in a row or a stack, one axis per call. Children gathers
 * those that take part, ChildSize answers one child's minimum (kind 0), preferred (1) or flexible
 * (2) size, and Total folds these into the figures the group reports for itself. SetLayout hands
 * the axis to SetAlong when it is the group's direction and to SetAcross otherwise. Both read the
 * group's current rectangle, so its size on that axis must be settled before the call.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

using Edge = RectTransform::Edge;

// Places a child `pos` from the parent's left (axis 0) or top (axis 1) edge with the given size.
void SetChildAlongAxis(RectTransform* c, int axis, float pos, float size) {
  c->SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, pos, size);
}

float CurrentSize(RectTransform* c, int axis) {
  const Rect r = c->rect();
  return axis == 0 ? r.width : r.height;
}

}  // namespace

void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* t : transform()->children())
    if (auto* rt = RectTransform::Of(t->gameObject()); LayoutUtility::TakesPart(rt)) out.push_back(rt);
}

float LayoutGroup::ChildSize(RectTransform* c, int axis, int kind) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (kind == 2) {
    const float flex = control ? LayoutUtility::GetFlexibleSize(c, axis) : 0.0f;
    // Forced expansion gives every child a weight of at least 1, so surplus is shared even among
    // children that ask for none.
    return expand ? std::max(flex, 1.0f) : flex;
  }
  // A size the group does not control counts as it stands, as minimum and preferred alike.
  if (!control) return CurrentSize(c, axis);
  const float mn = LayoutUtility::GetMinSize(c, axis);
  return kind == 0 ? mn : std::max(mn, LayoutUtility::GetPreferredSize(c, axis));
}

// Along the group's direction sizes add up (with spacing); across it the largest counts.
float LayoutGroup::Total(int axis, int kind) const {
  std::vector<RectTransform*> kids;
  Children(kids);
  const bool along = (axis == 1) == vertical_;
  float total = 0;
  for (RectTransform* c : kids) {
    const float s = ChildSize(c, axis, kind);
    total = along ? total + s : std::max(total, s);
  }
  // Flexible totals are weights, not lengths, so spacing and padding stay out of them.
  if (kind == 2) return total;
  if (along && !kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  return total + (axis == 0 ? padding.horizontal() : padding.vertical());
}

float LayoutGroup::GetMinSize(int axis) const { return Total(axis, 0); }
float LayoutGroup::GetPreferredSize(int axis) const { return Total(axis, 1); }
float LayoutGroup::GetFlexibleSize(int axis) const { return Total(axis, 2); }

void LayoutGroup::SetLayout(int axis) {
  std::vector<RectTransform*> kids;
  Children(kids);
  if (kids.empty() || !RectTransform::Of(*this)) return;
  if ((axis == 1) == vertical_)
    SetAlong(axis, kids);
  else
    SetAcross(axis, kids);
}

// Across the row or stack: every child gets the inner size (up to what it wants) and is aligned.
void LayoutGroup::SetAcross(int axis, const std::vector<RectTransform*>& kids) {
  const Rect r = RectTransform::Of(*this)->rect();
  const float size = axis == 0 ? r.width : r.height;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float align = axis == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
  const float padStart = axis == 0 ? padding.left : padding.top;
  const float padTotal = axis == 0 ? padding.horizontal() : padding.vertical();
  const float inner = size - padTotal;
  for (RectTransform* c : kids) {
    const float mn = ChildSize(c, axis, 0), pref = ChildSize(c, axis, 1), flex = ChildSize(c, axis, 2);
    // With an inner size of 100, a minimum of 20 and a preferred size of 60, the child gets 60, or
    // 100 if it is flexible. The inner max keeps the upper bound from dropping below the lower
    // one, which std::clamp requires.
    const float required = std::clamp(inner, mn, std::max(mn, flex > 0 ? size : pref));
    const float start = padStart + (inner - required) * align;
    if (control) {
      SetChildAlongAxis(c, axis, start, required);
    } else {
      // A child the group does not control keeps its size and is only aligned within the space
      // worked out for it.
      const float cur = CurrentSize(c, axis);
      SetChildAlongAxis(c, axis, start + (required - cur) * align, cur);
    }
  }
}

// Along the row or stack, from the left or the top.
void LayoutGroup::SetAlong(int axis, const std::vector<RectTransform*>& kids) {
  const Rect r = RectTransform::Of(*this)->rect();
  const float size = axis == 0 ? r.width : r.height;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float align = axis == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
  const float padStart = axis == 0 ? padding.left : padding.top;
  const float totalMin = Total(axis, 0), totalPref = Total(axis, 1), totalFlex = Total(axis, 2);
  float pos = padStart;
  float flexMultiplier = 0;
  // Surplus goes one of two ways: with no flexible weight the whole run of children shifts by the
  // alignment, otherwise the children absorb it.
  const float surplus = size - totalPref;
  if (surplus > 0) {
    if (totalFlex == 0)
      pos = padStart + surplus * align;
    else
      flexMultiplier = surplus / totalFlex;
  }
  float minToPref = 0;
  // A size of 150 between totals of 100 and 200 gives 0.5, so a child with 20 and 60 gets 40.
  // Below the total minimum the clamp holds at 0 and the children overflow. Equal totals are
  // skipped to avoid dividing by zero.
  if (totalMin != totalPref) minToPref = Mathf::Clamp01((size - totalMin) / (totalPref - totalMin));
  for (RectTransform* c : kids) {
    const float mn = ChildSize(c, axis, 0), pref = ChildSize(c, axis, 1), flex = ChildSize(c, axis, 2);
    // A surplus of 90 over weights 1 and 2 adds 30 and 60.
    const float childSize = Mathf::LerpUnclamped(mn, pref, minToPref) + flex * flexMultiplier;
    if (control) {
      SetChildAlongAxis(c, axis, pos, childSize);
    } else {
      const float cur = CurrentSize(c, axis);
      SetChildAlongAxis(c, axis, pos + (childSize - cur) * align, cur);
    }
    // Advances by the allotted share, not by the size an uncontrolled child kept, so expansion
    // spreads such children apart.
    pos += childSize + spacing;
  }
}

}  // namespace platform
