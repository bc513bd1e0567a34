#pragma once
// The familiar static input calls, reading the current engine's latched state. Button 0 is the
// primary pointer (left mouse button or the first touch); other buttons read as not pressed.
#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace platform {

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The primary pointer lifted this frame because the system cancelled its touch.
  static bool pointerCancelled();
  // Screen pixels, origin at the bottom-left corner, z = 0.
  static Vector3 mousePosition();
  static int touchCount();
  // The mouse wheel's turn this frame, in notches; positive y rolls up.
  static Vector2 mouseScrollDelta();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // Set by the UI when the pointer is on one of its controls this frame.
  static bool pointerCapturedByUI();
};

}  // namespace platform
