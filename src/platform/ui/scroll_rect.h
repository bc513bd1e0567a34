#pragma once
// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (children of the viewport
// are clipped to it); on release the content keeps its speed and slows down (inertia), and past
// either end it springs back (Elastic), stops (Clamped) or runs free (Unrestricted).
// normalizedPosition 0 shows the bottom (or left) end of the content, 1 the top (or right).
#include "platform/core/engine.h"
#include "platform/ui/ui_parts.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class RectTransform;

class ScrollRect final : public ComponentOf<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() = default;
  ScrollRect(const ScrollRect&) = default;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // speed kept after one second
  float wheelStep = 80;             // content units one notch of the mouse wheel scrolls
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 v);
  float verticalNormalizedPosition() { return NormalizedOnAxis(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }
  float horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  void UpdateBounds();
  // How far the content must move (viewport space) to respect the ends, if moved by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  float NormalizedOnAxis(int axis);
  void SetNormalizedOnAxis(float value, int axis);
  // Sets the content's anchored position; `local` is in viewport space.
  void MoveContentBy(Vector2 viewportDelta);
  // The mouse wheel scrolls the view under the pointer, stopping at the ends.
  void ScrollByWheel();
  Vector2 ContentPosition() const;
  void SetContentPosition(Vector2 viewportPos);

  Rect viewBounds_, contentBounds_;
  Vector2 velocity_;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
  bool dragging_ = false;
  UiPartTracker tracker_;
};

}  // namespace platform
