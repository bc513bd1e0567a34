#pragma once
// Slider: a value between minValue and maxValue shown as a bar with a fill. Without a fillRect
// the slider draws itself (track in `color`, fill in `fillColor`); with one it stretches that
// rectangle's anchors to the value, so any image can be the fill. When interactable, a press or
// drag on it sets the value.
#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class RectTransform;

class Slider final : public ComponentOf<Slider, Graphic>,
                     public IPointerDownHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider();
  Slider(const Slider&) = default;

  float value() const { return value_; }
  void SetValue(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Changing the range keeps the value inside it.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  bool wholeNumbers = false;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Color fillColor{0.35f, 0.78f, 0.55f, 1};
  float cornerRadius = 8;
  Event<float> onValueChanged;

  void Populate(UiPainter& painter, float alpha) override;
  // A display-only bar (not interactable) lets the pointer through to what lies below.
  bool Raycast(Vector2 screenPoint) const override { return interactable && Graphic::Raycast(screenPoint); }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  float Clamped(float v) const;
  void UpdateFill();
  void SetFromPointer(Vector2 screen);
  float value_ = 0, min_ = 0, max_ = 1;
};

}  // namespace platform
