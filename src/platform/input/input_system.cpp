#include "platform/input/input_system.h"

namespace platform {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  hookId_ = engine.AddPhaseHook(EnginePhase::LatchInput, [this] { Latch(); });
}

InputSystem::~InputSystem() { engine_.RemovePhaseHook(hookId_); }

void InputSystem::FeedPointer(bool down, Vector2 screenPosition) {
  pending_.push_back({down ? EventKind::PointerDown : EventKind::PointerUp, screenPosition});
}

void InputSystem::FeedPointerMove(Vector2 screenPosition) {
  // Only the latest position between two changes matters.
  if (!pending_.empty() && pending_.back().kind == EventKind::PointerMove) {
    pending_.back().position = screenPosition;
    return;
  }
  pending_.push_back({EventKind::PointerMove, screenPosition});
}

void InputSystem::FeedKey(KeyCode key, bool down) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  pending_.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, {}, key});
}

void InputSystem::FeedReleaseAll() { pending_.push_back({EventKind::ReleaseAll, {}}); }

const InputSystem::Button& InputSystem::key(KeyCode k) const {
  static const Button none;
  const int i = static_cast<int>(k);
  if (i <= 0 || i >= static_cast<int>(KeyCode::Count)) return none;
  return keys_[static_cast<size_t>(i)];
}

InputSystem::Button& InputSystem::key(KeyCode k) { return keys_[static_cast<size_t>(k)]; }

bool InputSystem::anyKeyDown() const {
  for (const auto& k : keys_)
    if (k.held && !k.wasHeld) return true;
  return false;
}

void InputSystem::Latch() {
  capturedByUI_ = false;
  pointer_.wasHeld = pointer_.held;
  for (auto& k : keys_) k.wasHeld = k.held;

  // Apply changes in order until one would undo a change already made in this frame; the rest
  // waits for the next frame, so a quick tap is seen as down in one frame and up in the next.
  bool pointerChanged = false;
  std::array<bool, static_cast<int>(KeyCode::Count)> keyChanged{};
  while (!pending_.empty()) {
    const Event e = pending_.front();
    switch (e.kind) {
      case EventKind::PointerMove:
        position_ = e.position;
        break;
      case EventKind::PointerDown:
      case EventKind::PointerUp: {
        const bool down = e.kind == EventKind::PointerDown;
        if (pointer_.held != down) {
          if (pointerChanged) return;
          pointer_.held = down;
          pointerChanged = true;
        }
        position_ = e.position;
        break;
      }
      case EventKind::KeyDown:
      case EventKind::KeyUp: {
        const bool down = e.kind == EventKind::KeyDown;
        Button& k = key(e.key);
        const size_t i = static_cast<size_t>(e.key);
        if (k.held != down) {
          if (keyChanged[i]) return;
          k.held = down;
          keyChanged[i] = true;
        }
        break;
      }
      case EventKind::ReleaseAll: {
        bool blocked = pointer_.held && pointerChanged;
        for (size_t i = 0; i < keys_.size(); ++i) blocked = blocked || (keys_[i].held && keyChanged[i]);
        if (blocked) return;
        if (pointer_.held) pointer_.held = false, pointerChanged = true;
        for (size_t i = 0; i < keys_.size(); ++i)
          if (keys_[i].held) keys_[i].held = false, keyChanged[i] = true;
        break;
      }
    }
    pending_.pop_front();
  }
}

}  // namespace platform
