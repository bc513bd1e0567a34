#include "board/InputManager.h"

#include "platform/input/input.h"
#include "story/CameraManager.h"
#include "story/Character.h"

namespace Corvane::Volleyra {

using platform::Input;
using platform::Vector3;

platform::Camera* InputManager::BoardCamera() const {
  if (platform::Camera* cam = CameraManager::CalculateCam.get()) return cam;
  return fallbackCamera.get();
}

Vector3 InputManager::PointerWorld(platform::Camera* cam) const {
  Vector3 screen = Input::mousePosition();
  screen.z = 0;
  Vector3 w = cam->ScreenToWorldPoint(screen);
  w.z = 0;
  return w;
}

void InputManager::Update() {
  platform::Camera* cam = BoardCamera();
  if (!cam) return;
  // A press that lands on a button or a panel belongs to the UI from press to release: it neither
  // aims the launcher nor moves or drops a skill under a pause panel.
  if (Input::GetMouseButtonDown(0)) gestureOnUI = Input::pointerCapturedByUI();
  if (gestureOnUI && takeGesture_ && Input::GetMouseButton(0)) {
    gestureOnUI = false;
    startPosition = takeGestureStart_;
  }
  takeGesture_ = false;
  if (gestureOnUI) {
    if (!Input::GetMouseButton(0)) gestureOnUI = false;
    return;
  }
  if (Input::GetMouseButtonDown(0)) {
    startPosition = PointerWorld(cam);
    if (OnSwipeStarted.HasSubscribers()) {
      OnSwipeStarted.Invoke(startPosition);
      if (Character::Instantiate) Character::Instantiate->StartFire(true);
    }
  } else if (Input::GetMouseButton(0)) {
    Vector3 aim = startPosition - PointerWorld(cam);
    if (OnSwipe.HasSubscribers()) OnSwipe.Invoke(aim);
  } else if (Input::GetMouseButtonUp(0) && Input::pointerCancelled()) {
    // The system took the touch (a gesture of its own, a call): no volley, no dropped skill.
    if (OnSwipeCancelled.HasSubscribers()) OnSwipeCancelled.Invoke();
  } else if (Input::GetMouseButtonUp(0)) {
    Vector3 aim = startPosition - PointerWorld(cam);
    if (aim.magnitude() > kMinSwipeLength && OnSwipeEnded.HasSubscribers()) OnSwipeEnded.Invoke(aim);
  }
}

void InputManager::TakeGestureFromUI(Vector3 start) {
  takeGesture_ = true;
  takeGestureStart_ = start;
}

void InputManager::OnDestroy() {
  // The events are static: the next board built in this process starts without stale handlers.
  OnSwipeStarted.Clear();
  OnSwipe.Clear();
  OnSwipeEnded.Clear();
  OnSwipeCancelled.Clear();
}

}  // namespace Corvane::Volleyra
