#pragma once
// Button: onClick for a press and release on the button; onPress and onRelease report the two
// halves separately (onRelease also comes when the finger lets go elsewhere, or when a scroll
// view takes the gesture over). The target graphic is tinted while pressed and when disabled.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Graphic;

class Button final : public ComponentOf<Button>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  // The tint only shows.
  static constexpr uint8_t kShowOnlyCallbacks = kLateUpdate;
  Button() = default;
  Button(const Button&) = default;

  // Run-time listeners: a copy of the button starts without them.
  Action onClick;
  Action onPress;
  Action onRelease;

  // Bindings set up with the scene: a named operation of a component, called by name. They are
  // copied with the button, and a target inside a copied template points at the copy's own
  // component, so every copy of a list entry calls its own handler.
  enum class Trigger { Click, Press, Release };
  struct Binding {
    Trigger when = Trigger::Click;
    Ref<Component> target;
    std::string operation;
  };
  std::vector<Binding> bindings;
  void Bind(Trigger when, Component* target, std::string operation) {
    bindings.push_back({when, target, std::move(operation)});
  }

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
  void Fire(Trigger when, Action& event);
  Color TargetTint() const;
  bool pressed_ = false;
};

}  // namespace platform
