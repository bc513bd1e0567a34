/*
 * Works out the minimum, preferred or flexible size of one rectangle on one axis. The three
 * getters share one path: an enabled LayoutElement answers first, and a size it leaves negative
 * falls through to what the object's own parts ask for. No state is kept here.
 */
#include "platform/ui/layout_utility.h"

#include <algorithm>

#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/layout_group.h"

namespace platform {
namespace {

enum Kind { kMin, kPreferred, kFlexible };

// Starts at 0, so without an enabled layout group the minimum and flexible sizes are 0; text and
// images only raise the preferred size.
float Natural(RectTransform* rt, int axis, Kind kind) {
  const UiParts& p = rt->parts();
  float v = 0;
  if (LayoutGroup* g = p.layoutGroup; g && g->enabled()) {
    v = std::max(v, kind == kMin ? g->GetMinSize(axis) : kind == kPreferred ? g->GetPreferredSize(axis)
                                                                             : g->GetFlexibleSize(axis));
  }
  if (kind == kPreferred) {
    if (Text* t = p.text; t && t->enabled())
      v = std::max(v, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    if (Image* img = p.image; img && img->enabled()) {
      const Vector2 s = img->preferredSize();
      v = std::max(v, axis == 0 ? s.x : s.y);
    }
  }
  return v;
}

float Size(RectTransform* rt, int axis, Kind kind) {
  if (!rt) return 0;
  if (LayoutElement* le = rt->parts().layoutElement; le && le->enabled()) {
    const float o = kind == kMin        ? (axis == 0 ? le->minWidth : le->minHeight)
                    : kind == kPreferred ? (axis == 0 ? le->preferredWidth : le->preferredHeight)
                                         : (axis == 0 ? le->flexibleWidth : le->flexibleHeight);
    // Zero counts as a set value and hides the natural size.
    if (o >= 0) {
      // A preferred size is never below the minimum.
      if (kind == kPreferred) return std::max(o, Size(rt, axis, kMin));
      return o;
    }
  }
  const float v = Natural(rt, axis, kind);
  // With only minWidth set, to 80, a text 50 wide gets preferred width 80. The kMin call never
  // recurses again.
  if (kind == kPreferred) return std::max(v, Size(rt, axis, kMin));
  return v;
}

}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rt, int axis) { return Size(rt, axis, kMin); }
float LayoutUtility::GetPreferredSize(RectTransform* rt, int axis) { return Size(rt, axis, kPreferred); }
float LayoutUtility::GetFlexibleSize(RectTransform* rt, int axis) { return Size(rt, axis, kFlexible); }

// Checks the object's own active flag, not its parents'; a disabled LayoutElement's ignoreLayout
// has no effect.
bool LayoutUtility::TakesPart(RectTransform* rt) {
  if (!rt || !rt->gameObject()->activeSelf()) return false;
  LayoutElement* le = rt->parts().layoutElement;
  return !(le && le->enabled() && le->ignoreLayout);
}

}  // namespace platform
