#pragma once
// Tweens: a value driven from where it is when the tween starts (after its delay) to an end value
// over a duration, along an ease curve. They advance in the engine's Tweens phase, in creation
// order (so when two drive the same value, the later one's write stands), with scaled time unless
// SetUpdate(true). A tween bound to an object is killed, without completing, once that object is
// destroyed. Completion actions run inside the Tweens phase.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/recycling_pool.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace platform {

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenData;
}

// A handle to a tween; cheap to copy. A default-constructed or finished handle is inactive and
// ignores every call.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenData> data) : data_(std::move(data)) {}

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // loops < 0 repeats forever; Yoyo runs every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advance with unscaled time (runs while the game is paused with timeScale 0).
  Tween& SetUpdate(bool unscaledTime);
  // Binds the tween's life to an object: destroyed object, dead tween (no completion).
  Tween& SetTarget(const Object* target);
  Tween& OnComplete(std::function<void()> action);
  // A completion that captures a handle (a Ref copies itself with care, so std::function would
  // keep it on the heap) is held beside the tween in a block from the recycling pool instead:
  // a steady fight's many completions then take nothing from the heap.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, std::function<void()>> && std::is_invocable_v<std::decay_t<F>&>)
  Tween& OnComplete(F&& action) {
    using Fn = std::decay_t<F>;
    if (!data_) return *this;
    auto held = std::allocate_shared<Fn>(recycling::Allocator<Fn>{}, std::forward<F>(action));
    Fn* raw = held.get();
    SetCompletion(std::move(held), [raw] { (*raw)(); });
    return *this;
  }
  Tween& OnUpdate(std::function<void()> action);

  // Stops the tween. complete = true first jumps to the end value and runs the completion action.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused (also while waiting out its delay)
  bool IsComplete() const;
  float Duration() const;
  float Elapsed() const;  // seconds since the delay ended (over all loops)

  explicit operator bool() const { return IsActive(); }

 private:
  void SetCompletion(std::shared_ptr<void> held, std::function<void()> call);
  std::shared_ptr<detail::TweenData> data_;
};

namespace detail {

struct TweenData {
  // What the actions below work on, kept as long as the tween: they hold a plain pointer to it, so
  // they stay small enough to need no memory of their own.
  std::shared_ptr<void> state;
  // Reads start values when the tween starts playing.
  std::function<void()> startup;
  // Writes the value for eased progress p (0 = start, 1 = end; Back/Elastic overshoot).
  std::function<void(float p)> apply;
  std::function<void()> onComplete;
  std::shared_ptr<void> completionState;  // what onComplete calls, when it is held beside it
  std::function<void()> onUpdate;

  bool hasTarget = false;
  Ref<Object> target;

  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;

  float delayElapsed = 0;
  float elapsed = 0;
  bool started = false;
  bool paused = false;
  bool completed = false;
  bool killed = false;
};

// A fresh tween record from the recycling pool, and state for its actions from the same pool.
std::shared_ptr<TweenData> NewTweenData();
template <class S>
S* NewState(TweenData& d) {
  auto s = std::allocate_shared<S>(recycling::Allocator<S>{});
  S* raw = s.get();
  d.state = std::move(s);
  return raw;
}

// Registers a new tween with the current engine's runner.
Tween Start(std::shared_ptr<TweenData> data);

template <class T>
T LerpUnclamped(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

}  // namespace detail

// Generic tweens of any value with a getter and a setter.
class Tweens {
 public:
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    // One pooled block holds both ends and the accessors; the steps hold only a pointer to it.
    struct Ends {
      std::function<T()> getter;
      std::function<void(T)> setter;
      T start, end;
    };
    auto d = detail::NewTweenData();
    auto ends = std::allocate_shared<Ends>(recycling::Allocator<Ends>(), Ends{std::move(getter), std::move(setter), T{}, endValue});
    d->startup = [ends] { ends->start = ends->getter(); };
    d->apply = [ends](float p) { ends->setter(detail::LerpUnclamped(ends->start, ends->end, p)); };
    d->duration = duration;
    return detail::Start(std::move(d));
  }

  // Kills every tween bound to `target`; returns how many.
  static int Kill(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  // Tweens still alive (playing, paused or waiting for their delay).
  static int TotalActiveTweens();
};

}  // namespace platform
