/*
 * Holds a number within a range and shows it as a partly filled bar. Value changes from code and
 * pointer alike end in SetValue, which limits the number, updates the fill and notifies
 * subscribers. A pointer position is first turned into a fraction along the bar's direction. The
 * fill appears either through the anchors of fillRect or, without one, through Populate.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/canvas_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_style.h"

namespace platform {

// A dark track that reads on the game's dark panels.
Slider::Slider() {
  color = Color{0.05f, 0.06f, 0.09f, 1};
  fillColor = UiStyle::positive;
}

float Slider::Clamped(float v) const {
  v = Mathf::Clamp(v, min_, max_);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Clamped(v);
  // An unchanged value raises no event, so a subscriber may write the same value back without
  // starting a loop. The new value is stored before the event, so handlers read it.
  if (v == value_) return;
  value_ = v;
  UpdateFill();
  if (onValueChanged.HasSubscribers()) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  SetValue(value_);
  // SetValue returns early when the value stays the same, yet its fraction may have changed: value
  // 5 in 0..10 is 0.5, but with the minimum raised to 4 it is 1/6.
  UpdateFill();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  SetValue(value_);
  UpdateFill();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }

void Slider::UpdateFill() {
  RectTransform* fill = fillRect.get();
  if (!fill) return;
  const float t = normalizedValue();
  // Starts as the full parent rectangle, and one edge moves. RightToLeft at 0.3 sets the minimum x
  // to 0.7, so the fill covers 0.7..1.
  Vector2 mn{0, 0}, mx{1, 1};
  switch (direction) {
    case Direction::LeftToRight: mx.x = t; break;
    case Direction::RightToLeft: mn.x = 1 - t; break;
    case Direction::BottomToTop: mx.y = t; break;
    case Direction::TopToBottom: mn.y = 1 - t; break;
  }
  fill->SetAnchors(mn, mx);
}

// Fields such as direction and fillRect can be assigned without touching the anchors, so they are
// applied here.
void Slider::OnEnable() { UpdateFill(); }

void Slider::Populate(UiPainter& painter, float alpha) {
  float unit = 1;
  const Rect r = WorldRect(&unit);
  if (r.width <= 0 || r.height <= 0) return;
  const float radius = cornerRadius * unit;
  const Color track = DrawColor(color, alpha);
  if (track.a > 0) painter.RoundedRect(r, radius, track, 0, Color::clear());
  if (fillRect) return;  // the fill rectangle's own image draws the fill
  const float t = normalizedValue();
  if (t <= 0) return;
  Rect f = r;
  switch (direction) {
    case Direction::LeftToRight: f.width *= t; break;
    // At t 0.25 and width 200 the fill starts 150 in and is 50 wide, keeping it against the right
    // edge.
    case Direction::RightToLeft: f.x += r.width * (1 - t); f.width *= t; break;
    case Direction::BottomToTop: f.height *= t; break;
    case Direction::TopToBottom: f.y += r.height * (1 - t); f.height *= t; break;
  }
  painter.RoundedRect(f, radius, DrawColor(fillColor, alpha), 0, Color::clear());
}

void Slider::SetFromPointer(Vector2 screen) {
  RectTransform* rt = rectTransform();
  Vector2 local;
  if (!rt || !rt->ScreenPointToLocal(screen, local)) return;
  const Rect r = rt->rect();
  float t = 0;
  switch (direction) {
    case Direction::LeftToRight: t = (local.x - r.x) / r.width; break;
    case Direction::RightToLeft: t = 1 - (local.x - r.x) / r.width; break;
    case Direction::BottomToTop: t = (local.y - r.y) / r.height; break;
    case Direction::TopToBottom: t = 1 - (local.y - r.y) / r.height; break;
  }
  // A rectangle without width or height makes the division infinite or NaN, and the value is then
  // left alone. Positions beyond the bar are clamped to its ends by SetNormalizedValue.
  if (std::isfinite(t)) SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (interactable && CanvasRegistry::GroupsAllowInteraction(gameObject())) SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  // Checked on each drag event, so a slider disabled in mid-drag stops following the pointer.
  if (interactable && CanvasRegistry::GroupsAllowInteraction(gameObject())) SetFromPointer(e.position);
}

}  // namespace platform
