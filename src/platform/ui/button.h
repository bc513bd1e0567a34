#pragma once
// Button: onClick for a press and release on the button; onPress and onRelease report the two
// halves separately (onRelease also comes when the finger lets go elsewhere, or when a scroll
// view takes the gesture over). The target graphic is tinted while pressed and when disabled.
#include "platform/core/engine.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Graphic;

class Button final : public ComponentOf<Button>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  Button() = default;
  Button(const Button&) = default;

  Action onClick;
  Action onPress;
  Action onRelease;

  bool interactable = true;
  // Tinted graphic; the Graphic on the same object when unset.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.08f;

  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Graphic* Target() const;
  Color TargetTint() const;
  bool pressed_ = false;
};

}  // namespace platform
