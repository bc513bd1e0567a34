#pragma once
// Drives an engine's input from tests and tools as a finger or keyboard would. Every call takes
// effect at the next frame's latch, in call order.
#include "platform/input/input_system.h"

namespace platform {

class InputSimulator {
 public:
  explicit InputSimulator(Engine& engine) : system_(engine.Service<InputSystem>()) {}
  InputSimulator() : InputSimulator(Engine::Current()) {}

  void PointerDown(Vector2 screenPosition) {
    last_ = screenPosition;
    system_.FeedPointer(true, screenPosition);
  }
  void PointerMove(Vector2 screenPosition) {
    last_ = screenPosition;
    system_.FeedPointerMove(screenPosition);
  }
  void PointerUp(Vector2 screenPosition) {
    last_ = screenPosition;
    system_.FeedPointer(false, screenPosition);
  }
  void PointerUp() { system_.FeedPointer(false, last_); }
  void Scroll(Vector2 notches) { system_.FeedScroll(notches); }
  void KeyDown(KeyCode key) { system_.FeedKey(key, true); }
  void KeyUp(KeyCode key) { system_.FeedKey(key, false); }
  // Down and up before the next frame: seen as down in one frame and up in the next.
  void Tap(Vector2 screenPosition) {
    PointerDown(screenPosition);
    PointerUp(screenPosition);
  }
  void PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
  }

  InputSystem& system() { return system_; }

 private:
  InputSystem& system_;
  Vector2 last_;
};

}  // namespace platform
