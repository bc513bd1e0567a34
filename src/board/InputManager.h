#pragma once
// Turns the primary pointer into the launcher's three swipe events: pressed (the world point under
// the finger), held (the aiming vector: press point minus current point) and released after a
// drag longer than 0.2 world units (the aiming vector).
#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace Corvane::Volleyra {

class InputManager : public platform::ComponentOf<InputManager> {
 public:
  using SwipeEvent = platform::Event<platform::Vector3>;

  template <class T>
  static void SubscribeOnSwipeStarted(T* target, void (T::*h)(platform::Vector3)) {
    OnSwipeStarted.Subscribe(target, h);
  }
  template <class T>
  static void UnsubscribeOnSwipeStarted(T* target, void (T::*h)(platform::Vector3)) {
    OnSwipeStarted.Unsubscribe(target, h);
  }
  template <class T>
  static void SubscribeOnSwipe(T* target, void (T::*h)(platform::Vector3)) {
    OnSwipe.Subscribe(target, h);
  }
  template <class T>
  static void UnsubscribeOnSwipe(T* target, void (T::*h)(platform::Vector3)) {
    OnSwipe.Unsubscribe(target, h);
  }
  template <class T>
  static void SubscribeOnSwipeEnded(T* target, void (T::*h)(platform::Vector3)) {
    OnSwipeEnded.Subscribe(target, h);
  }
  template <class T>
  static void UnsubscribeOnSwipeEnded(T* target, void (T::*h)(platform::Vector3)) {
    OnSwipeEnded.Unsubscribe(target, h);
  }
  template <class T>
  static bool IsSubscribedOnSwipeEnded(T* target, void (T::*h)(platform::Vector3)) {
    return OnSwipeEnded.IsSubscribed(target, h);
  }
  // The system cancelled the touch mid-aim: the aim is dropped, nothing is fired or placed.
  template <class T>
  static void SubscribeOnSwipeCancelled(T* target, void (T::*h)()) {
    OnSwipeCancelled.Subscribe(target, h);
  }
  template <class T>
  static void UnsubscribeOnSwipeCancelled(T* target, void (T::*h)()) {
    OnSwipeCancelled.Unsubscribe(target, h);
  }
  static size_t swipeEndedSubscriberCount() { return OnSwipeEnded.SubscriberCount(); }

  // The camera to convert through when the camera director has none (tests, a bare board).
  platform::Ref<platform::Camera> fallbackCamera;

  // Drags this long or shorter are ignored on release.
  static constexpr float kMinSwipeLength = 0.2f;

  void Update() override;
  void OnDestroy() override;

  // Hands the gesture in progress, pressed on a button, to the board as if it had been pressed at
  // `start`: its held frames and its release reach the swipe events from the next frame on.
  static void TakeGestureFromUI(platform::Vector3 start);

 private:
  static inline bool takeGesture_ = false;
  static inline platform::Vector3 takeGestureStart_;

  platform::Camera* BoardCamera() const;
  platform::Vector3 PointerWorld(platform::Camera* cam) const;

  // Static like the launcher expects; they outlive one engine, so tests start clean through OnDestroy.
  static inline SwipeEvent OnSwipeStarted;
  static inline SwipeEvent OnSwipe;
  static inline SwipeEvent OnSwipeEnded;
  static inline platform::Action OnSwipeCancelled;

  platform::Vector3 startPosition;
  // The gesture in progress started on the UI.
  bool gestureOnUI = false;
};

}  // namespace Corvane::Volleyra
