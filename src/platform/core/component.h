#pragma once
// Component: behaviour attached to a GameObject. The engine calls Awake when the object first
// becomes active, OnEnable/OnDisable as it (or the component) is switched on and off, Start once
// before the first step or update, then FixedUpdate, Update and LateUpdate. Concrete components
// derive from ComponentOf<Derived[, Base]>, which gives them template copying.
// Lifecycle overrides must be public: the engine only calls the ones a class overrides.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/core/routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  // A copy of this component for a template copy; null when the class cannot be copied.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // The component's named operations (by-name calls, animation events).
  virtual const OperationTable* Operations() const { return nullptr; }

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  virtual void OnCollisionEnter2D(Collision2D& collision) {}
  virtual void OnCollisionExit2D(Collision2D& collision) {}

  // Routines: run at once up to the first wait; dropped when this object is deactivated or destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // By-name calls through Operations(); dropped when this component is destroyed.
  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;
  // Calls a named operation now; false (and an error line) when the class has no such operation.
  bool SendOperation(std::string_view operation, const OperationArg& arg = {});

  bool isDestroyed() const { return destroyed_; }

  enum Callback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
  uint8_t callbacks() const { return callbacks_; }
  // The per-frame calls that only change what shows; an engine that never draws
  // (EngineConfig::gameWorkOnly) does not make them.
  uint8_t showOnlyCallbacks() const { return showOnly_; }

 protected:
  uint8_t callbacks_ = 0;  // which per-frame calls the concrete class overrides
  uint8_t showOnly_ = 0;   // a class lists them in `static constexpr uint8_t kShowOnlyCallbacks`

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;

  void Activate();    // the object became active in the hierarchy
  void Deactivate();  // it stopped being active

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool pendingStart_ = false;
  bool destroyed_ = false;
  int32_t listIndex_[3] = {-1, -1, -1};
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  ComponentOf() { SetMasks(); }
  ComponentOf(const ComponentOf& o) : Base(o) { SetMasks(); }

  std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<Derived> && !std::is_abstract_v<Derived>) {
      return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    } else {
      return nullptr;
    }
  }

  static constexpr uint8_t Mask() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>) m |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) m |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>) m |= Component::kLateUpdate;
    return m;
  }

 private:
  void SetMasks() {
    this->callbacks_ = Mask();
    if constexpr (requires { Derived::kShowOnlyCallbacks; }) this->showOnly_ = Derived::kShowOnlyCallbacks;
  }
};

}  // namespace platform

#include "platform/core/game_object.h"

namespace platform {
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
}  // namespace platform
