/*
 * Decides when a component's lifecycle calls run and passes its routines and timed calls to the
 * engine. Activate, Deactivate and SetEnabled share awoken_ and live_: Awake runs once, and
 * OnEnable and OnDisable follow changes of live_. The flag and the engine registration change
 * before the callback, so a callback that toggles the component again sees the new state. The
 * engine is reached through the owner's scene; without an owner, Invoke and the cancel calls do
 * nothing.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace platform {

// The owner and the awoken_, live_ and started_ flags keep their defaults, so a copy goes through
// its own Awake and Start.
Component::Component(const Component& other) : Object(other), callbacks_(other.callbacks_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // The function returns a reference, so the empty fallback must outlive the call.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or while the object is inactive, only the flag is stored; Activate reads it
  // later.
  if (!gameObject_ || destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
  Engine& engine = gameObject_->scene()->engine();
  if (enabled && !live_) {
    live_ = true;
    engine.Register(this);
    OnEnable();
  } else if (!enabled && live_) {
    live_ = false;
    engine.Unregister(this);
    OnDisable();
  }
}

void Component::Activate() {
  if (destroyed_) return;
  if (!awoken_) {
    awoken_ = true;
    Awake();
  }
  // Awake may have switched the object or the component off again.
  if (enabled_ && !live_ && !destroyed_ && gameObject_->activeInHierarchy()) {
    live_ = true;
    gameObject_->scene()->engine().Register(this);
    OnEnable();
  }
}

void Component::Deactivate() {
  Engine& engine = gameObject_->scene()->engine();
  if (live_) {
    live_ = false;
    engine.Unregister(this);
    OnDisable();
  }
  // Outside the live_ check because StartCoroutine tests only the object, so a disabled component
  // can still have routines running.
  engine.StopRoutines(this);
}

Coroutine Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
    return {};
  }
  return gameObject_->scene()->engine().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) {
  if (gameObject_) gameObject_->scene()->engine().StopRoutine(routine);
}

void Component::StopAllCoroutines() {
  if (gameObject_) gameObject_->scene()->engine().StopRoutines(this);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  if (gameObject_) gameObject_->scene()->engine().ScheduleInvoke(this, operation, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
  if (gameObject_) gameObject_->scene()->engine().ScheduleInvoke(this, operation, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
  if (gameObject_) gameObject_->scene()->engine().CancelInvokes(this, {}, true);
}

void Component::CancelInvoke(std::string_view operation) {
  if (gameObject_) gameObject_->scene()->engine().CancelInvokes(this, operation, false);
}

bool Component::IsInvoking(std::string_view operation) const {
  return gameObject_ && gameObject_->scene()->engine().IsInvoking(this, operation);
}

bool Component::SendOperation(std::string_view operation, const OperationArg& arg) {
  const OperationTable* table = Operations();
  const OperationTable::Fn* fn = table ? table->Find(operation) : nullptr;
  if (!fn) {
    Debug::LogError("'" + name() + "' has no operation named '" + std::string(operation) + "'");
    return false;
  }
  (*fn)(*this, arg);
  return true;
}

}  // namespace platform
