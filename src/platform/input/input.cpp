/*
 * Answers input queries by passing each one to the input system that is current at the moment of
 * the call. No state is kept here, so a change of the current system takes effect with the next
 * query.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace platform {
namespace {
InputSystem& System() { return InputSystem::Current(); }
}  // namespace

// Only button 0 maps to the pointer; other numbers give false without asking the system.
bool Input::GetMouseButtonDown(int button) { return button == 0 && System().pointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && System().pointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && System().pointerUp(); }
bool Input::pointerCancelled() { return System().pointerCancelled(); }
Vector3 Input::mousePosition() {
  const Vector2 p = System().pointerPosition();
  return {p.x, p.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() { return System().scrollDelta(); }
int Input::touchCount() { return System().touchCount(); }
bool Input::GetKeyDown(KeyCode key) { return System().keyDown(key); }
bool Input::GetKey(KeyCode key) { return System().keyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return System().keyUp(key); }
bool Input::anyKeyDown() { return System().anyKeyDown(); }
bool Input::pointerCapturedByUI() { return System().pointerCapturedByUI(); }

}  // namespace platform
