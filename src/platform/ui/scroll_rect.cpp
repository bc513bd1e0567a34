/*
 * Scrolls a content rectangle behind a view by drag, wheel, inertia and normalized position, all
 * by changing the content's anchored position. UpdateBounds measures both rectangles in view
 * space, and CalculateOffset reads those stored bounds to say how far the content must move back,
 * so bounds have to be fresh before an offset is asked for. Drag handlers place the content
 * directly, while LateUpdate applies the wheel, springs or coasts when no drag is on, samples the
 * drag's speed and reports changes.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

float Get(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
float& At(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Min(const Rect& r, int a) { return a == 0 ? r.xMin() : r.yMin(); }
float Max(const Rect& r, int a) { return a == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int a) { return a == 0 ? r.width : r.height; }

// Past an end the content follows the finger less and less, never more than a view's size.
float RubberDelta(float overStretching, float viewSize) {
  // The result nears viewSize but never reaches it. With a view of 500, an overshoot of 100 gives
  // (1 - 1 / 1.11) * 500, about 49.5.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// A critically damped spring towards `target` (the familiar SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite. The caller must keep `velocity` between frames,
  // since it carries the spring's state.
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step went past the target, so it ends exactly there with velocity 0 instead of swinging
  // back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

// Without a viewport the scroll object's own rectangle is the view; the result is null if it has
// none either.
RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(*this);
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = View();
  RectTransform* c = content.get();
  if (!view) return;
  viewBounds_ = view->rect();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  // Going through world space takes in any scale or rotation between content and view; the bounds
  // are the box around the four corners.
  const Matrix4x4 toView = view->transform()->worldToLocalMatrix();
  const auto corners = c->GetWorldCorners();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Vector3& w : corners) {
    const Vector3 p = toView.MultiplyPoint3x4(w);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Content smaller than the view counts as the view's size, grown away from its pivot.
  Vector2 size{x1 - x0, y1 - y0};
  Vector2 center{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  const Vector2 pivot = c->pivot();
  // With a pivot y of 1, a view 400 high and content 300 high, ey is 100 and the centre drops by
  // 50: the top edge stays and the extra height goes below. This also keeps the content from
  // leaving gaps at both ends at once.
  const float ex = viewBounds_.width - size.x, ey = viewBounds_.height - size.y;
  if (ex > 0) {
    center.x -= ex * (pivot.x - 0.5f);
    size.x = viewBounds_.width;
  }
  if (ey > 0) {
    center.y -= ey * (pivot.y - 0.5f);
    size.y = viewBounds_.height;
  }
  contentBounds_ = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction to add after moving by `delta`, zero on a switched-off axis or when no
// gap opens. If the view spans 0 to 400 and the moved content -250 to 350, the y correction is 50.
// `delta` counts from where the content stood at the last UpdateBounds.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset = Vector2::zero();
  if (movementType == MovementType::Unrestricted) return offset;
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    const float mn = Min(contentBounds_, a) + Get(delta, a), mx = Max(contentBounds_, a) + Get(delta, a);
    const float maxOffset = Max(viewBounds_, a) - mx;
    const float minOffset = Min(viewBounds_, a) - mn;
    if (a == 0) {
      if (minOffset < -0.001f)
        offset.x = minOffset;
      else if (maxOffset > 0.001f)
        offset.x = maxOffset;
    } else {
      if (maxOffset > 0.001f)
        offset.y = maxOffset;
      else if (minOffset < -0.001f)
        offset.y = minOffset;
    }
  }
  return offset;
}

// The content is taken to sit directly in the viewport at scale 1, so viewport units and the
// content's anchored position agree.
Vector2 ScrollRect::ContentPosition() const {
  RectTransform* c = content.get();
  return c ? c->anchoredPosition() : Vector2::zero();
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  // A switched-off axis keeps its current value, whatever the caller asked for.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  c->SetAnchoredPosition(p);
  UpdateBounds();
}

void ScrollRect::MoveContentBy(Vector2 d) { SetContentPosition(ContentPosition() + d); }

// A press stops content that is still coasting, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 local;
  // Starts from the press point, so movement made before the drag was recognised is not lost. View
  // space is used because it stays still while the content moves.
  if (!View()->ScreenPointToLocal(e.pressPosition, local)) return;
  pointerStart_ = local;
  contentStart_ = ContentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!View()->ScreenPointToLocal(e.position, local)) return;
  UpdateBounds();
  // Worked out from the drag's start, not added up frame by frame, so the rubber resistance below
  // does not compound.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = CalculateOffset(position - ContentPosition());
  // This puts the content exactly at its end; Elastic then lets part of the overshoot back in.
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::ScrollByWheel() {
  const Vector2 wheel = Input::mouseScrollDelta();
  if ((wheel.x == 0 && wheel.y == 0) || dragging_ || !EventSystem::current().IsPointerOver(gameObject())) return;
  // Rolling up shows what lies above: the content moves down. A horizontal view takes either turn.
  const float turn = vertical ? wheel.y : (wheel.x != 0 ? wheel.x : wheel.y);
  Vector2 delta = vertical ? Vector2{0, -turn * wheelStep} : Vector2{turn * wheelStep, 0};
  UpdateBounds();
  // Trims the step at the ends, so outside Unrestricted the wheel does not overshoot, even in
  // Elastic mode.
  delta = delta + CalculateOffset(delta);
  velocity_ = Vector2::zero();
  MoveContentBy(delta);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  ScrollByWheel();
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  // The speed measurement below divides by dt. Unscaled time keeps scrolling alive while game time
  // is paused.
  if (dt <= 0) return;
  const Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
    const Vector2 start = ContentPosition();
    Vector2 position = start;
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && Get(offset, a) != 0) {
        float speed = Get(velocity_, a);
        // `speed` is handed in and stored back, so a fling past the end flows into the spring.
        At(position, a) = SmoothDamp(Get(start, a), Get(start, a) + Get(offset, a), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, a) = speed;
      } else if (inertia) {
        float& v = At(velocity_, a);
        // The power makes the decay independent of frame rate: at a rate of 0.25, half a second
        // halves the speed. Below 1 unit per second it is cut to zero, since decay alone would
        // only creep towards it.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, a) += v * dt;
      } else {
        At(velocity_, a) = 0;
      }
    }
    // The bounds still describe `start`, so the correction must be taken before the content is
    // moved.
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - start);
    SetContentPosition(position);
  }
  if (dragging_ && inertia && hasPrev_) {
    const Vector2 now = ContentPosition();
    const Vector2 measured = (now - prevPosition_) * (1.0f / dt);
    // Blends the speed over several frames, about 16% new at 0.016 s, so one uneven frame does not
    // decide the fling after release.
    velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
  }
  const Vector2 now = ContentPosition();
  // Also true on the first pass, so subscribers receive the initial position.
  if (!hasPrev_ || now != prevPosition_) {
    hasPrev_ = true;
    prevPosition_ = now;
    if (onValueChanged.HasSubscribers()) onValueChanged.Invoke(normalizedPosition());
  }
}

// 0 means the left or bottom edges meet, 1 the right or top edges. A view from 0 to 400 over
// content from -150 to 450 gives 150 / 200 = 0.75.
float ScrollRect::NormalizedOnAxis(int a) {
  UpdateBounds();
  const float cs = Size(contentBounds_, a), vs = Size(viewBounds_, a);
  // Nothing is hidden, so dividing by the difference would be meaningless or by zero.
  if (cs <= vs + 0.01f) return Min(viewBounds_, a) > Min(contentBounds_, a) + 0.01f ? 1.0f : 0.0f;
  return (Min(viewBounds_, a) - Min(contentBounds_, a)) / (cs - vs);
}

void ScrollRect::SetNormalizedOnAxis(float value, int a) {
  if (!content) return;
  Canvas::ForceUpdateCanvases();  // sizes set by layout this frame must count
  UpdateBounds();
  const float hidden = Size(contentBounds_, a) - Size(viewBounds_, a);
  // The inverse of NormalizedOnAxis: 0.75 with 200 hidden puts the content's lower edge 150 below
  // the view's. `value` is not clamped.
  const float wantMin = Min(viewBounds_, a) - value * hidden;
  const float delta = wantMin - Min(contentBounds_, a);
  if (std::fabs(delta) <= 0.01f) return;
  RectTransform* c = content.get();
  Vector2 p = c->anchoredPosition();
  At(p, a) += delta;
  // Bypasses SetContentPosition, so code can also place an axis that is switched off for the user.
  c->SetAnchoredPosition(p);
  At(velocity_, a) = 0;
  UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedOnAxis(v.x, 0);
  SetNormalizedOnAxis(v.y, 1);
}

}  // namespace platform
