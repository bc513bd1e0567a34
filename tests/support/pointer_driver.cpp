/*
 * Turns finger gestures into simulator calls, each followed by one engine frame, so press, moves
 * and release are seen in separate frames. A tap takes two frames and a drag steps + 2.
 */
#include "pointer_driver.h"

namespace testsupport {

using platform::Vector2;

void PointerDriver::Press(Vector2 at, float dt) {
  sim_.PointerDown(at);
  engine_.Frame(dt);
}

void PointerDriver::MoveTo(Vector2 at, float dt) {
  sim_.PointerMove(at);
  engine_.Frame(dt);
}

void PointerDriver::Release(float dt) {
  sim_.PointerUp();
  engine_.Frame(dt);
}

void PointerDriver::Tap(Vector2 at, float dt) {
  Press(at, dt);
  Release(dt);
}

void PointerDriver::Drag(Vector2 from, Vector2 to, int steps, float dt) {
  Press(from, dt);
  // Starts at 1 because Press already covered the starting point; the last step has a fraction of
  // exactly 1 and lands on the target.
  for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps), dt);
  Release(dt);
}

}  // namespace testsupport
