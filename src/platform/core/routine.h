#pragma once
// Per-frame routines on C++20 coroutines. StartCoroutine runs a routine at once up to its first
// wait; the engine resumes it in the "scheduled work" part of a later frame. A routine belongs to its
// component: it is dropped when that object is deactivated or destroyed.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/coroutine.h"
#include "platform/core/object.h"

namespace platform {

class Component;
struct RoutineState;

// What StartCoroutine hands back, for StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;      // shared by a routine and the children it awaits
    std::coroutine_handle<> continuation;  // the parent awaiting this one, if any
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // A finished child hands back to its parent through the engine's loop (RoutineState::next)
    // rather than resuming it from here, so nesting never needs tail calls and never grows the stack.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
    // Frames come from the recycling pool (recycling_pool.h), so a routine started on every hit
    // (a brick's wobble) takes nothing from the heap once the game has warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // `co_await Child()` inside a routine runs the child as part of it and continues when it ends.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle h_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.h_; }
  void await_suspend(Handle parent) noexcept;
  void await_resume() {
    if (child.h_ && child.h_.promise().exception) std::rethrow_exception(child.h_.promise().exception);
  }
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// What a suspended routine waits for.
enum class RoutineWait : uint8_t { None, Frame, Seconds, Realtime, Until };

// The engine's record of one started routine.
struct RoutineState {
  uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> resume;  // innermost suspended frame
  std::coroutine_handle<> next;    // a child to start or a parent to continue, within this resume
  Component* owner = nullptr;
  ObjectId ownerId;
  RoutineWait wait = RoutineWait::None;
  int64_t notBeforeFrame = 0;
  double until = 0;
  std::function<bool()> predicate;
  bool stopped = false;
  bool running = false;
  // From the recycling pool, like the frames: more routines at once than ever before take a new one.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
};

inline void Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation && p.state) p.state->next = p.continuation;
}

inline void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  RoutineState* state = parent.promise().state;
  child.h_.promise().state = state;
  child.h_.promise().continuation = parent;
  state->next = child.h_;  // the engine's loop starts the child once the parent has suspended
}

// Resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume once this many seconds of game time have passed (and never in the same frame).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Like WaitForSeconds but in unscaled time (ignores the game speed).
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume in the first later frame where the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace platform
