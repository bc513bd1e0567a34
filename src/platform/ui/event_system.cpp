#include "platform/ui/event_system.h"

#include "platform/input/input_system.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

// First live component of kind I on `go` itself.
template <class I>
I* HandlerOn(GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) return h;
  return nullptr;
}

// The object on the way up from `go` that handles I.
template <class I>
GameObject* HandlerObject(GameObject* go) {
  for (GameObject* g = go; g; g = g->parentObject())
    if (HandlerOn<I>(g)) return g;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  // Input latches in its own LatchInput hook; creating it first puts that hook before ours.
  engine.Service<InputSystem>();
  engine.Service<CanvasRegistry>();
  hookId_ = engine.AddPhaseHook(EnginePhase::LatchInput, [this] { Process(); });
}

EventSystem::~EventSystem() { engine_.RemovePhaseHook(hookId_); }

EventSystem& EventSystem::current() { return Engine::Current().Service<EventSystem>(); }

bool EventSystem::IsPointerOver(const GameObject* go) const {
  if (!go) return false;
  for (GameObject* g = hovered_.get(); g; g = g->parentObject())
    if (g == go) return true;
  return false;
}

void EventSystem::ResetGesture() {
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.eligibleForClick = false;
  data_.dragging = false;
  active_ = false;
}

void EventSystem::Process() {
  InputSystem& input = engine_.Service<InputSystem>();
  const bool down = input.pointerDown(), held = input.pointerHeld(), up = input.pointerUp();
  // A wheel turn needs to know what lies under the pointer as much as a press does.
  const Vector2 wheel = input.scrollDelta();
  if (!down && !held && !up && !active_ && wheel.x == 0 && wheel.y == 0) {
    hovered_ = nullptr;
    return;
  }
  CanvasRegistry& canvases = engine_.Service<CanvasRegistry>();
  canvases.UpdateCanvases();

  const Vector2 pos = input.pointerPosition();
  Graphic* hitGraphic = canvases.Raycast(pos);
  GameObject* hit = hitGraphic ? hitGraphic->gameObject() : nullptr;
  hovered_ = hit;
  data_.delta = pos - data_.position;
  data_.position = pos;
  data_.pointerCurrentRaycast = hit;

  if (down) {
    if (active_) ResetGesture();  // a release we never saw
    active_ = true;
    gestureOnUI_ = hit != nullptr;
    data_.pressPosition = pos;
    data_.delta = Vector2::zero();
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.clickTime = Time::unscaledTime();

    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    // Handlers may destroy or deactivate things; only the Ref is trusted afterwards.
    data_.pointerPress = press ? press : HandlerObject<IPointerClickHandler>(hit);
    data_.pointerDrag = HandlerObject<IDragHandler>(hit);
    if (press)
      if (auto* h = HandlerOn<IPointerDownHandler>(press)) h->OnPointerDown(data_);
    if (GameObject* drag = data_.pointerDrag.get())
      if (auto* h = HandlerOn<IInitializePotentialDragHandler>(drag)) h->OnInitializePotentialDrag(data_);
  } else if (held && active_) {
    GameObject* drag = data_.pointerDrag.get();
    if (drag && !data_.dragging && Vector2::Distance(pos, data_.pressPosition) >= dragThreshold) {
      data_.dragging = true;
      if (auto* h = HandlerOn<IBeginDragHandler>(drag)) h->OnBeginDrag(data_);
      // The drag belongs to another object (a scroll view): the pressed control lets go.
      GameObject* press = data_.pointerPress.get();
      if (press && press != drag) {
        if (auto* h = HandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(data_);
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
      }
    }
    if (data_.dragging)
      if (GameObject* d = data_.pointerDrag.get())
        if (auto* h = HandlerOn<IDragHandler>(d)) h->OnDrag(data_);
  }

  if (up && active_) {
    GameObject* press = data_.pointerPress.get();
    if (press)
      if (auto* h = HandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(data_);
    // Click only when the release lands on the control that took the press; a cancelled touch
    // clicks nothing.
    press = data_.pointerPress.get();
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
    if (press && press == clickTarget && data_.eligibleForClick && !input.pointerCancelled())
      if (auto* h = HandlerOn<IPointerClickHandler>(press)) h->OnPointerClick(data_);
    if (data_.dragging)
      if (GameObject* d = data_.pointerDrag.get())
        if (auto* h = HandlerOn<IEndDragHandler>(d)) h->OnEndDrag(data_);
    input.SetPointerCapturedByUI(gestureOnUI_);
    ResetGesture();
    gestureOnUI_ = false;
    return;
  }
  input.SetPointerCapturedByUI(gestureOnUI_);
}

}  // namespace platform
