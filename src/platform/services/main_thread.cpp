#include "platform/services/main_thread.h"

#include "platform/core/engine.h"

namespace platform {

namespace {

// Unlike Delay, a zero wait still suspends: the callback must not run inside its caller.
struct AfterRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    Engine& e = Engine::Current();
    e.ScheduleAsync(h, e.time().realtime + seconds);
  }
  void await_resume() const noexcept {}
};

Async Run(std::function<void()> fn, double delaySeconds) {
  co_await AfterRealtime{delaySeconds};
  fn();
}

}  // namespace

void PostToMainThread(std::function<void()> fn, double delaySeconds) { Run(std::move(fn), delaySeconds); }

}  // namespace platform
