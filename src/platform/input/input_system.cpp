/*
 * Collects raw pointer, key and wheel changes as they arrive and turns them, once per frame, into
 * the held/wasHeld pairs behind the down, held and up queries. The Feed calls only queue into
 * pending_ or add to pendingScroll_; Latch, run by the LatchInput phase hook, changes the state a
 * frame reads. Changes that would hide an earlier one stay queued, in order, for the next latch.
 */
#include "platform/input/input_system.h"

namespace platform {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  hookId_ = engine.AddPhaseHook(EnginePhase::LatchInput, [this] { Latch(); });
}

InputSystem::~InputSystem() {
  engine_.RemovePhaseHook(hookId_);
  // The cache is shared by all engines, so a dying system clears it only if it is the one
  // remembered; otherwise Current() would return a dangling pointer.
  if (cached_ == this) cached_ = nullptr, cachedEngine_ = nullptr;
}

InputSystem& InputSystem::Current() {
  Engine& engine = Engine::Current();
  if (cachedEngine_ != &engine || !cached_) {
    cached_ = &engine.Service<InputSystem>();
    cachedEngine_ = &engine;
  }
  return *cached_;
}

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
  // Latch indexes keys_ with the key unchecked, and Count is one past the last element.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  pending_.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, {}, key});
}

void InputSystem::FeedScroll(Vector2 notches) { pendingScroll_ = pendingScroll_ + notches; }
void InputSystem::FeedPointerCancel() { pending_.push_back({EventKind::PointerCancel, position_}); }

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
  // Copied before the early return below, so a down or up edge lasts one frame even when nothing
  // new arrives.
  pointer_.wasHeld = pointer_.held;
  for (auto& k : keys_) k.wasHeld = k.held;
  scroll_ = pendingScroll_;
  pendingScroll_ = Vector2::zero();
  if (pending_.empty()) return;

  // Apply changes in order. A change that would undo one already made to the same control in
  // this frame waits for the next frame, and so does everything after it for that control; other
  // controls go on. So a quick tap shows as down in one frame and up in the next.
  bool pointerChanged = false, pointerBlocked = false, allBlocked = false;
  std::array<bool, static_cast<int>(KeyCode::Count)> keyChanged{}, keyBlocked{};
  std::vector<Event>& later = later_;
  later.clear();
  for (const Event& e : pending_) {
    if (allBlocked) {
      later.push_back(e);
      continue;
    }
    switch (e.kind) {
      case EventKind::PointerMove:
        // A move right after a press or release waits a frame: the press is seen where it landed.
        if (pointerBlocked || pointerChanged) {
          pointerBlocked = true;
          later.push_back(e);
        } else {
          position_ = e.position;
        }
        break;
      case EventKind::PointerDown:
      case EventKind::PointerUp:
      case EventKind::PointerCancel: {
        const bool down = e.kind == EventKind::PointerDown;
        // An event that repeats the current state never blocks by itself. Down, up, down fed
        // together take three latches, one change in each.
        if (pointerBlocked || (pointer_.held != down && pointerChanged)) {
          pointerBlocked = true;
          later.push_back(e);
          break;
        }
        if (pointer_.held != down) {
          pointer_.held = down;
          pointerChanged = true;
          // Written only when the held state really flips, so a cancel for a pointer already up
          // leaves the last lift's reason alone.
          cancelled_ = e.kind == EventKind::PointerCancel;
        }
        if (e.kind != EventKind::PointerCancel) position_ = e.position;
        break;
      }
      case EventKind::KeyDown:
      case EventKind::KeyUp: {
        const bool down = e.kind == EventKind::KeyDown;
        const size_t i = static_cast<size_t>(e.key);
        Button& k = key(e.key);
        if (keyBlocked[i] || (k.held != down && keyChanged[i])) {
          keyBlocked[i] = true;
          later.push_back(e);
          break;
        }
        if (k.held != down) {
          k.held = down;
          keyChanged[i] = true;
        }
        break;
      }
      case EventKind::ReleaseAll: {
        // Waits if a held control was pressed in this same latch, or if a control still has
        // deferred events. Everything fed afterwards then waits too, so that a later press is not
        // wiped out by this release.
        bool blocked = pointerBlocked || (pointer_.held && pointerChanged);
        for (size_t i = 0; i < keys_.size(); ++i)
          blocked = blocked || keyBlocked[i] || (keys_[i].held && keyChanged[i]);
        if (blocked) {
          allBlocked = true;
          later.push_back(e);
          break;
        }
        if (pointer_.held) pointer_.held = false, pointerChanged = true, cancelled_ = true;
        for (size_t i = 0; i < keys_.size(); ++i)
          if (keys_[i].held) keys_[i].held = false, keyChanged[i] = true;
        break;
      }
    }
  }
  // Deferred events become the head of the queue, ahead of whatever is fed next; the old list is
  // cleared at the next latch that has events.
  pending_.swap(later_);
}

}  // namespace platform
