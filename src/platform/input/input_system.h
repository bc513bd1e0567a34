#pragma once
// Pointer and key state of one engine. Backends (the window) and tests feed raw changes at any time;
// they take effect at the next LatchInput phase, so a frame sees one consistent state. A press and
// a release that both arrive between two frames are not lost: the press shows in one frame and the
// release in the next.
#include <array>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/key_code.h"

namespace platform {

class InputSystem : public EngineService {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  // The current engine's, made on first use. Remembered between calls: game code asks for the
  // pointer many times a frame, and a lookup among the services would be paid on each.
  static InputSystem& Current();

  // --- feed (window backend, simulation) ---
  // Primary pointer (left mouse button or first touch) in screen pixels, origin bottom-left.
  void FeedPointer(bool down, Vector2 screenPosition);
  void FeedPointerMove(Vector2 screenPosition);
  void FeedKey(KeyCode key, bool down);
  // Mouse wheel (or touchpad) turns, in notches; positive y rolls away from the user (up).
  void FeedScroll(Vector2 notches);
  // The system took the touch away (a gesture of its own, a call): the pointer lifts at the next
  // latch as cancelled, so nothing that waits for a release acts on it.
  void FeedPointerCancel();
  // Focus lost: everything held is released at the next latch; a held pointer counts as cancelled.
  void FeedReleaseAll();

  // --- state of the current frame ---
  bool pointerDown() const { return pointer_.held && !pointer_.wasHeld; }
  bool pointerHeld() const { return pointer_.held; }
  bool pointerUp() const { return !pointer_.held && pointer_.wasHeld; }
  // The pointer lifted this frame because its touch was cancelled, not released.
  bool pointerCancelled() const { return pointerUp() && cancelled_; }
  Vector2 pointerPosition() const { return position_; }
  // 1 while a finger is on the screen, including the frame it lifts (as touch phases count it).
  int touchCount() const { return pointer_.held || pointer_.wasHeld ? 1 : 0; }

  bool keyDown(KeyCode k) const {
    const auto& s = key(k);
    return s.held && !s.wasHeld;
  }
  bool keyHeld(KeyCode k) const { return key(k).held; }
  bool keyUp(KeyCode k) const {
    const auto& s = key(k);
    return !s.held && s.wasHeld;
  }
  bool anyKeyDown() const;
  // The wheel's turn since the previous frame.
  Vector2 scrollDelta() const { return scroll_; }

  // The UI marks the frames in which the pointer landed on one of its controls; cleared at each latch.
  // Input still reports the pointer either way.
  void SetPointerCapturedByUI(bool captured) { capturedByUI_ = captured; }
  bool pointerCapturedByUI() const { return capturedByUI_; }

  // Latches pending changes now (the LatchInput phase calls it).
  void Latch();

 private:
  struct Button {
    bool held = false;
    bool wasHeld = false;
  };
  enum class EventKind { PointerDown, PointerUp, PointerCancel, PointerMove, KeyDown, KeyUp, ReleaseAll };
  struct Event {
    EventKind kind;
    Vector2 position;
    KeyCode key = KeyCode::None;
  };

  const Button& key(KeyCode k) const;
  Button& key(KeyCode k);

  Engine& engine_;
  int hookId_ = 0;
  Button pointer_;
  Vector2 position_;
  std::array<Button, static_cast<int>(KeyCode::Count)> keys_{};
  // Both lists keep their blocks: once warm, feeding and latching take nothing from the heap.
  std::vector<Event> pending_, later_;
  bool capturedByUI_ = false;
  Vector2 scroll_, pendingScroll_;
  bool cancelled_ = false;  // how the pointer last lifted
  static inline Engine* cachedEngine_ = nullptr;
  static inline InputSystem* cached_ = nullptr;
};

}  // namespace platform
