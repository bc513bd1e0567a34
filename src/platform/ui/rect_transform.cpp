#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/layout_group.h"

namespace platform {

RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  // Any rectangle created or destroyed moves the generation on, so a cached answer for the same
  // parent stays right until then.
  const uint64_t gen = UiPartTracker::generation();
  if (p == parentKey_ && gen == parentGeneration_) return parentRect_;
  parentKey_ = p;
  parentGeneration_ = gen;
  parentRect_ = p ? RectTransform::Of(p->gameObject()) : nullptr;
  return parentRect_;
}

namespace {

// What a class of component is to the UI. Worked out once per class: a cast search compares type
// names all the way up the class tree, and every rectangle of a canvas asks about every one of its
// components whenever any UI component is made, which is often while the screens are built.
enum class PartKind : uint8_t { None, Graphic, Text, Image, Canvas, Group, Mask, Scroll, LayoutGroup, Fitter, LayoutElement };

PartKind Classify(Component* c) {
  if (auto* g = dynamic_cast<Graphic*>(c))
    return dynamic_cast<Text*>(g) ? PartKind::Text : dynamic_cast<Image*>(g) ? PartKind::Image : PartKind::Graphic;
  if (dynamic_cast<Canvas*>(c)) return PartKind::Canvas;
  if (dynamic_cast<CanvasGroup*>(c)) return PartKind::Group;
  if (dynamic_cast<RectMask2D*>(c)) return PartKind::Mask;
  if (dynamic_cast<ScrollRect*>(c)) return PartKind::Scroll;
  if (dynamic_cast<LayoutGroup*>(c)) return PartKind::LayoutGroup;
  if (dynamic_cast<ContentSizeFitter*>(c)) return PartKind::Fitter;
  if (dynamic_cast<LayoutElement*>(c)) return PartKind::LayoutElement;
  return PartKind::None;
}

// Keyed by the class's type record: one per class in the program (a class seen under two records
// is only worked out twice). The UI lives on the main thread.
PartKind KindOf(Component* c) {
  static std::unordered_map<const std::type_info*, PartKind> known;
  const std::type_info* type = &typeid(*c);
  auto it = known.find(type);
  if (it != known.end()) return it->second;
  return known.emplace(type, Classify(c)).first->second;
}

}  // namespace

const UiParts& RectTransform::parts() const {
  const uint64_t gen = UiPartTracker::generation();
  if (parts_.generation == gen) return parts_;
  UiParts p;
  p.generation = gen;
  for (const auto& c : gameObject()->components()) {
    Component* comp = c.get();
    if (comp->isDestroyed()) continue;
    // The kind says what the object is, so the casts below are plain downcasts.
    const PartKind kind = KindOf(comp);
    switch (kind) {
      case PartKind::None:
        break;
      case PartKind::Graphic:
      case PartKind::Text:
      case PartKind::Image: {
        auto* g = static_cast<Graphic*>(comp);
        if (p.graphicCount < UiParts::kMaxGraphics) p.graphics[p.graphicCount++] = g;
        if (!p.text && kind == PartKind::Text) p.text = static_cast<Text*>(g);
        if (!p.image && kind == PartKind::Image) p.image = static_cast<Image*>(g);
        break;
      }
      case PartKind::Canvas:
        if (!p.canvas) p.canvas = static_cast<Canvas*>(comp);
        break;
      case PartKind::Group:
        if (!p.group) p.group = static_cast<CanvasGroup*>(comp);
        break;
      case PartKind::Mask:
        if (!p.mask) p.mask = static_cast<RectMask2D*>(comp);
        break;
      case PartKind::Scroll:
        if (!p.scroll) p.scroll = static_cast<ScrollRect*>(comp);
        break;
      case PartKind::LayoutGroup:
        if (!p.layoutGroup) p.layoutGroup = static_cast<LayoutGroup*>(comp);
        break;
      case PartKind::Fitter:
        if (!p.fitter) p.fitter = static_cast<ContentSizeFitter*>(comp);
        break;
      case PartKind::LayoutElement:
        if (!p.layoutElement) p.layoutElement = static_cast<LayoutElement*>(comp);
        break;
    }
  }
  parts_ = p;
  return parts_;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
  const uint64_t key = ShapeKey();
  if (cache_.childrenKey == key) return cache_.children;
  cache_.children.clear();
  if (Transform* t = transform())
    for (Transform* c : t->children())
      if (RectTransform* rt = RectTransform::Of(c->gameObject())) cache_.children.push_back(rt);
  cache_.childrenKey = key;
  return cache_.children;
}

void RectTransform::RefreshBranches() const {
  const uint64_t key = ShapeKey();
  if (cache_.branchesKey == key) return;
  cache_.branches.clear();
  cache_.layouts.clear();
  AddBranches(cache_.branches, kNoParent);
  for (size_t i = 0; i < cache_.branches.size(); ++i)
    if (cache_.branches[i].laysOut) cache_.layouts.push_back(static_cast<uint32_t>(i));
  cache_.branchesKey = key;
}

const std::vector<RectTransform::Branch>& RectTransform::Branches() const {
  RefreshBranches();
  return cache_.branches;
}

const std::vector<uint32_t>& RectTransform::LayoutBranches() const {
  RefreshBranches();
  return cache_.layouts;
}

void RectTransform::AddBranches(std::vector<Branch>& out, uint32_t parent) const {
  const size_t at = out.size();
  const UiParts& p = parts();
  out.push_back({const_cast<RectTransform*>(this), 0, parent, p.layoutGroup != nullptr || p.fitter != nullptr});
  for (RectTransform* c : childRects()) c->AddBranches(out, static_cast<uint32_t>(at));
  out[at].end = static_cast<uint32_t>(out.size());
}

// Asked for every rectangle of every canvas several times a frame, and each answer needs the
// parent's: kept until anything it depends on changes.
Rect RectTransform::rect() const {
  const uint64_t key = LayoutKey();
  if (cache_.rectKey == key) return cache_.rect;
  Vector2 parentSize = Vector2::zero();
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  const Vector2 span = anchorMax_ - anchorMin_;
  const Vector2 size{parentSize.x * span.x + sizeDelta_.x, parentSize.y * span.y + sizeDelta_.y};
  cache_.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  cache_.rectKey = key;
  return cache_.rect;
}

// The point of the parent's rectangle that the anchored position is measured from.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return Vector2::zero();
  const Rect pr = p->rect();
  const float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.width * fx, pr.y + pr.height * fy};
}

void RectTransform::Sync() {
  Transform* t = transform();
  if (!t) return;
  // Nothing moved the Transform and nothing it is placed against changed: already in place.
  const uint64_t key = LayoutKey();
  if (cache_.syncKey == key && cache_.syncVersion == t->version()) return;
  const Vector3 lp = t->localPosition();
  const Vector2 ref = AnchorReference();
  if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) {
    // Moved through the Transform: that move is the new anchored position.
    anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
  } else if (!hasWritten_) {
    // First sync: a Transform placed before the rectangle existed keeps its place.
    if (lp.x != 0 || lp.y != 0) anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
  }
  written_ = ref + anchoredPosition_;
  hasWritten_ = true;
  if (lp.x != written_.x || lp.y != written_.y) t->SetLocalPosition({written_.x, written_.y, lp.z});
  cache_.syncKey = key;
  cache_.syncVersion = t->version();
}

// The frame's pass over the shown branches: a branch in which nothing moved, showed or changed
// its layout since the pass last went through it is stepped over whole.
size_t RectTransform::PlaceBranch(std::vector<Branch>& all, size_t i) const {
  Branch& b = all[i];
  RectTransform* rt = b.rect;
  if (i > 0 && (rt->isDestroyed() || !rt->gameObject()->activeSelf())) return b.end;
  const Transform* t = rt->transform();
  if (b.placedKey == LayoutKey() && b.placedPose == t->branchPoseVersion()) return b.end;
  rt->Sync();
  for (size_t j = i + 1; j < b.end;) j = PlaceBranch(all, j);
  // Read after the branch is done: its own writes count as seen.
  b.placedKey = LayoutKey();
  b.placedPose = t->branchPoseVersion();
  return b.end;
}

void RectTransform::SyncHierarchy(bool activeOnly) {
  if (!transform()) return;
  if (activeOnly) {
    RefreshBranches();
    PlaceBranch(cache_.branches, 0);
    return;
  }
  Sync();
  // A rectangle with nothing below it (most, while screens are built) needs no branch list.
  if (transform()->children().empty()) return;
  // Depth first, as a recursion would; a destroyed or (when asked) hidden branch is stepped over.
  const std::vector<Branch>& all = Branches();
  for (size_t i = 1; i < all.size();) {
    RectTransform* rt = all[i].rect;
    if (rt->isDestroyed() || (activeOnly && !rt->gameObject()->activeSelf())) {
      i = all[i].end;
      continue;
    }
    rt->Sync();
    ++i;
  }
}

// Anchors, pivot and size move the anchor points of this rectangle and of everything below it;
// anchored positions are kept, so Transforms are rewritten.
template <class F>
void RectTransform::ChangeLayout(F&& change) {
  SyncHierarchy();
  change();
  ++layoutVersion_;
  SyncHierarchy();
}

Vector2 RectTransform::anchoredPosition() {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  ChangeLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  ChangeLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  ChangeLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  ChangeLayout([&] { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  cache_.syncKey = 0;
  Sync();
}

Vector2 RectTransform::offsetMin() {
  const Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() {
  const Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  const Vector2 a = anchoredPosition();
  ChangeLayout([&] {
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = a + Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
  });
}
void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  const Vector2 a = anchoredPosition();
  ChangeLayout([&] {
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = a + Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
  });
}

void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                          Vector2 sizeDelta) {
  if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ && sizeDelta == sizeDelta_) {
    SetAnchoredPosition(anchoredPosition);
    return;
  }
  ChangeLayout([&] {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchoredPosition;
  });
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  // Edges at `left` and `right` from the parent's: the pivot sits between them.
  const Vector2 position{left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
  Place({0, 0}, {1, 1}, pivot_, position, {-(left + right), -(bottom + top)});
}

Vector3 RectTransform::localPosition() const { return transform()->localPosition(); }
void RectTransform::SetLocalPosition(Vector3 p) {
  transform()->SetLocalPosition(p);
  Sync();
}
Vector3 RectTransform::localScale() const { return transform()->localScale(); }
void RectTransform::SetLocalScale(Vector3 s) { transform()->SetLocalScale(s); }

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Matrix4x4 m = transform()->localToWorldMatrix();
  return {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
          m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::worldRect() const {
  const auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
  const Matrix4x4 m = transform()->localToWorldMatrix();
  // A collapsed axis (scale 0, as while a panel pops in) has no inverse.
  const Vector3 ex = m.MultiplyVector({1, 0, 0}), ey = m.MultiplyVector({0, 1, 0});
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-8f) return false;
  const Vector3 p = m.inverse().MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
  local = {p.x, p.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  if (!ScreenPointToLocal(screenPoint, local)) return false;
  const Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vector2 parentSize = Vector2::zero();
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 d = sizeDelta_;
  if (i == 0)
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool end = edge == Edge::Right || edge == Edge::Top;
  const float anchor = end ? 1.0f : 0.0f;
  Sync();
  Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
  if (horizontal) {
    amin.x = amax.x = anchor;
    sd.x = size;
    ap.x = (end ? -1.0f : 1.0f) * (inset + size * (end ? 1 - pivot_.x : pivot_.x));
  } else {
    amin.y = amax.y = anchor;
    sd.y = size;
    ap.y = (end ? -1.0f : 1.0f) * (inset + size * (end ? 1 - pivot_.y : pivot_.y));
  }
  Place(amin, amax, pivot_, ap, sd);
}

}  // namespace platform
