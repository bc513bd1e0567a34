/*
 * Turns pointer events into button events and keeps the target graphic's tint in step with the
 * button's state. Pointer handlers set or clear pressed_ and call Fire, while LateUpdate compares
 * the graphic's tint with the wanted one and fades towards it. Enabling and disabling set the tint
 * at once, without a fade.
 */
#include "platform/ui/button.h"

#include "platform/ui/canvas_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

bool Button::IsInteractable() const {
  return interactable && CanvasRegistry::GroupsAllowInteraction(gameObject());
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  // Asked every frame: the rectangle's cached parts list its graphics in component order.
  if (const RectTransform* rt = RectTransform::Of(gameObject())) {
    const UiParts& p = rt->parts();
    return p.graphicCount > 0 ? p.graphics[0] : nullptr;
  }
  return GetComponent<Graphic>();
}

Color Button::TargetTint() const {
  if (!IsInteractable()) return disabledColor;
  if (!pressed_) return normalColor;
  // Pressed looks pressed only while the finger is still on the button.
  EventSystem* es = gameObject()->scene()->engine().FindService<EventSystem>();
  return es && es->IsPointerOver(gameObject()) ? pressedColor : normalColor;
}

void Button::Fire(Trigger when, Action& event) {
  // A handler may change the bindings (or hide the button): run the ones there were.
  const std::vector<Binding> calls = bindings;
  if (event.HasSubscribers()) event.Invoke();
  // Bindings run after the run-time listeners, in list order; one whose target is gone is skipped.
  for (const Binding& b : calls)
    if (b.when == when)
      if (Component* c = b.target.get()) c->SendOperation(b.operation);
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Fire(Trigger::Press, onPress);
}

void Button::OnPointerUp(PointerEventData&) {
  // Tests pressed_ rather than IsInteractable, so a button made non-interactable during a press
  // still reports its release.
  if (!pressed_) return;
  pressed_ = false;
  Fire(Trigger::Release, onRelease);
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  Fire(Trigger::Click, onClick);
}

void Button::OnEnable() {
  if (Graphic* g = Target()) g->SetTint(TargetTint());
}

void Button::OnDisable() {
  // Cleared without firing onRelease; a pointer up that arrives later finds nothing pressed and
  // returns.
  pressed_ = false;
  if (Graphic* g = Target()) g->SetTint(Color::white());
}

void Button::LateUpdate() {
  Graphic* g = Target();
  if (!g) return;
  const Color want = TargetTint();
  const Color have = g->tint();
  if (have == want) return;
  const float dt = Time::unscaledDeltaTime();
  // The step is per channel: a fade of 0.08 and a frame of 0.016 give 0.2, so going from 1 to 0.78
  // takes two frames.
  const float step = fadeDuration > 0 ? dt / fadeDuration : 1.0f;
  g->SetTint({Mathf::MoveTowards(have.r, want.r, step), Mathf::MoveTowards(have.g, want.g, step),
              Mathf::MoveTowards(have.b, want.b, step), Mathf::MoveTowards(have.a, want.a, step)});
}

}  // namespace platform
