#include "platform/ui/vertical_layout_group.h"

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

void VerticalLayoutGroup::Children(std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* t : transform()->children())
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>(); LayoutUtility::TakesPart(rt)) out.push_back(rt);
}

float VerticalLayoutGroup::ChildSize(RectTransform* c, int axis, int kind) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (kind == 2) {
    const float flex = control ? LayoutUtility::GetFlexibleSize(c, axis) : 0.0f;
    return expand ? std::max(flex, 1.0f) : flex;
  }
  if (!control) return CurrentSize(c, axis);
  return kind == 0 ? LayoutUtility::GetMinSize(c, axis) : LayoutUtility::GetPreferredSize(c, axis);
}

float VerticalLayoutGroup::GetMinSize(int axis) const {
  std::vector<RectTransform*> kids;
  Children(kids);
  float total = 0;
  for (RectTransform* c : kids) {
    const float s = ChildSize(c, axis, 0);
    total = axis == 1 ? total + s : std::max(total, s);
  }
  if (axis == 1 && !kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  return total + (axis == 0 ? padding.horizontal() : padding.vertical());
}

float VerticalLayoutGroup::GetPreferredSize(int axis) const {
  std::vector<RectTransform*> kids;
  Children(kids);
  float total = 0;
  for (RectTransform* c : kids) {
    const float s = std::max(ChildSize(c, axis, 0), ChildSize(c, axis, 1));
    total = axis == 1 ? total + s : std::max(total, s);
  }
  if (axis == 1 && !kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  return total + (axis == 0 ? padding.horizontal() : padding.vertical());
}

float VerticalLayoutGroup::GetFlexibleSize(int axis) const {
  std::vector<RectTransform*> kids;
  Children(kids);
  float total = 0;
  for (RectTransform* c : kids) {
    const float s = ChildSize(c, axis, 2);
    total = axis == 1 ? total + s : std::max(total, s);
  }
  return total;
}

void VerticalLayoutGroup::SetLayout(int axis) {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids;
  Children(kids);
  if (kids.empty()) return;
  const Rect r = self->rect();
  const float size = axis == 0 ? r.width : r.height;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float align = axis == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
  const float padStart = axis == 0 ? padding.left : padding.top;
  const float padTotal = axis == 0 ? padding.horizontal() : padding.vertical();
  auto startOffset = [&](float required) { return padStart + (size - required - padTotal) * align; };

  if (axis == 0) {
    // Across the stack: every child gets the inner width (up to what it wants) and is aligned.
    const float inner = size - padTotal;
    for (RectTransform* c : kids) {
      const float mn = ChildSize(c, 0, 0), pref = std::max(mn, ChildSize(c, 0, 1)), flex = ChildSize(c, 0, 2);
      const float required = std::clamp(inner, mn, std::max(mn, flex > 0 ? size : pref));
      const float start = startOffset(required);
      if (control) {
        SetChildAlongAxis(c, 0, start, required);
      } else {
        const float cur = CurrentSize(c, 0);
        SetChildAlongAxis(c, 0, start + (required - cur) * align, cur);
      }
    }
    return;
  }

  // Along the stack, top to bottom.
  const float totalMin = GetMinSize(1), totalPref = GetPreferredSize(1), totalFlex = GetFlexibleSize(1);
  float pos = padStart;
  float flexMultiplier = 0;
  const float surplus = size - totalPref;
  if (surplus > 0) {
    if (totalFlex == 0)
      pos = startOffset(totalPref - padTotal);
    else
      flexMultiplier = surplus / totalFlex;
  }
  float minToPref = 0;
  if (totalMin != totalPref) minToPref = Mathf::Clamp01((size - totalMin) / (totalPref - totalMin));
  for (RectTransform* c : kids) {
    const float mn = ChildSize(c, 1, 0), pref = std::max(mn, ChildSize(c, 1, 1)), flex = ChildSize(c, 1, 2);
    const float childSize = Mathf::LerpUnclamped(mn, pref, minToPref) + flex * flexMultiplier;
    if (control) {
      SetChildAlongAxis(c, 1, pos, childSize);
    } else {
      const float cur = CurrentSize(c, 1);
      SetChildAlongAxis(c, 1, pos + (childSize - cur) * align, cur);
    }
    pos += childSize + spacing;
  }
}

}  // namespace platform
