#pragma once
// Fire-and-forget asynchronous operations: `Async Foo() { co_await Delay(200); ... }`. They are
// not tied to any object, so after each await they must check the Refs they use. Continuations run
// on the main thread in the "scheduled work" part of the frame, once the delay (in real time) passed.
#include <cstddef>

#include "platform/core/coroutine.h"

namespace platform {

struct Async {
  struct promise_type {
    Async get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    // Frames come from the recycling pool: waits are started all through play.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
};

struct Delay {
  int milliseconds;
  explicit Delay(int ms) : milliseconds(ms) {}
  bool await_ready() const noexcept { return milliseconds <= 0; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace platform
