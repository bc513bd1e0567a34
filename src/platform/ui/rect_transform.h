#pragma once
// RectTransform: the rectangle of a UI element, placed relative to its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an anchored position (pivot
// offset from the anchor point) and a size delta (size beyond what the anchors span).
// It lives next to the object's Transform, which stays the hierarchy and the pose: the rectangle
// writes its placement into the Transform's local position, and a move made directly on the
// Transform (a tween, a slide) is taken back as the new anchored position, so both stay usable.
// Units are canvas units; under a Canvas, world space is canvas pixels (the logical screen,
// origin bottom-left, y up).
#include <array>
#include <vector>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class RectTransform final : public ComponentOf<RectTransform> {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition();
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the upper-right.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Sets anchors, pivot, size and anchored position in one change (one pass over the branch
  // instead of one per setter).
  void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
  // Stretches over the whole parent with the given inner margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rectangle in local space (relative to the pivot), in canvas units.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  Vector3 localScale() const;
  void SetLocalScale(Vector3 s);

  // Bottom-left, top-left, top-right, bottom-right in world space (canvas pixels under a Canvas).
  std::array<Vector3, 4> GetWorldCorners() const;
  // Axis-aligned bounds of the world corners.
  Rect worldRect() const;
  // Local point under a world (screen) point; false when the pose cannot be inverted.
  bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the axis to one parent edge, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  RectTransform* parentRect() const;
  // The rectangles of the direct children, in sibling order (cached until the hierarchy or the
  // set of UI components changes; inactive and destroyed ones are included: callers filter).
  const std::vector<RectTransform*>& childRects() const;
  // This rectangle and every rectangle below it in depth-first order, each with the index just
  // past its own branch (to step over a hidden one), and whether it lays out anything (a
  // layout group or a size fitter). Cached like childRects.
  struct Branch {
    RectTransform* rect;
    uint32_t end;
    uint32_t parent;  // index of the parent's entry (the first entry has none)
    bool laysOut;
    // The layout stamp and the Transform's branch pose version when the placement pass last
    // went through this branch: while both stay, the whole branch is in place.
    uint64_t placedKey = 0;
    uint32_t placedPose = 0;
  };
  static constexpr uint32_t kNoParent = 0xffffffffu;
  const std::vector<Branch>& Branches() const;
  // The indices of the entries that lay something out, in the same order.
  const std::vector<uint32_t>& LayoutBranches() const;
  // The UI components on this object (cached).
  const UiParts& parts() const;

  // Writes the placement of this rectangle and everything below it into the Transforms now
  // (after a parent changed, or before reading world positions).
  // Brings this rectangle and everything below it up to date. `activeOnly` leaves out inactive
  // branches (the frame's layout pass: what is hidden is synced when it shows again).
  void SyncHierarchy(bool activeOnly = false);
  void Sync();

  // The rectangle of a component's object (null when it has none).
  // Asked for every object of a canvas every frame: the class is final, so comparing the exact
  // type is enough and much cheaper than a cast search.
  static RectTransform* Of(const GameObject* go) {
    if (!go) return nullptr;
    const Component* pose = go->transform();  // always there and never the rectangle
    for (const auto& c : go->components()) {
      const Component* comp = c.get();
      if (comp != pose && typeid(*comp) == typeid(RectTransform) && !comp->isDestroyed())
        return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
  }
  static RectTransform* Of(const Component& c) { return Of(c.gameObject()); }

 private:
  Vector2 AnchorReference() const;
  void AddBranches(std::vector<Branch>& out, uint32_t parent) const;
  void RefreshBranches() const;
  size_t PlaceBranch(std::vector<Branch>& all, size_t i) const;
  // Grows with any change to the shape of the branch below this rectangle.
  uint64_t ShapeKey() const { return UiPartTracker::generation() + transform()->branchVersion(); }
  template <class F>
  void ChangeLayout(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchoredPosition_;
  // The local position this rectangle wrote last; a different value means someone moved the
  // Transform directly.
  Vector2 written_;
  bool hasWritten_ = false;
  // A stamp that grows with any change a rectangle's size or place can depend on: anchors,
  // pivots and sizes anywhere, UI components made or destroyed, objects reparented.
  static uint64_t LayoutKey() {
    return layoutVersion_ + UiPartTracker::generation() + Transform::hierarchyVersion();
  }
  static inline uint64_t layoutVersion_ = 1;

  // What a rectangle worked out last, valid while its stamp is current. A copy starts empty.
  struct Cache {
    Cache() = default;
    Cache(const Cache&) {}
    Cache& operator=(const Cache&) { return *this = Cache(); }
    Cache& operator=(Cache&&) = default;
    uint64_t rectKey = 0;
    Rect rect;
    uint64_t syncKey = 0;       // the stamp and the Transform's version after the last Sync
    uint32_t syncVersion = 0;
    uint64_t childrenKey = 0;
    std::vector<RectTransform*> children;
    uint64_t branchesKey = 0;
    std::vector<Branch> branches;
    std::vector<uint32_t> layouts;
  };

  UiPartTracker tracker_;
  mutable Cache cache_;
  mutable UiParts parts_;
  mutable const Transform* parentKey_ = nullptr;
  mutable RectTransform* parentRect_ = nullptr;
  mutable uint64_t parentGeneration_ = 0;
};

}  // namespace platform
