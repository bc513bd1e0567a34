#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/scratch_stack.h"
#include "platform/tween/tween_runner.h"

namespace platform {
namespace {

// The result goes to apply without passing through the ease. Yoyo with 2 loops gives 0, with 3
// loops gives 1; an endless tween that is killed with completion lands on 1.
float FinalProgress(const detail::TweenData& t) {
  // A yoyo with an even number of loops ends where it began.
  return t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0 ? 0.0f : 1.0f;
}

// hasTarget tells a tween that was never bound from one whose object has been destroyed; the empty
// reference looks the same in both cases.
bool TargetGone(const detail::TweenData& t) { return t.hasTarget && !t.target; }

// Game callbacks must not take the whole tween step down with them.
template <class F>
bool Guarded(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Tween ") + what + " failed: " + e.what());
  } catch (...) {
    Debug::LogError(std::string("Tween ") + what + " failed");
  }
  return false;
}

void Finish(detail::TweenData& t) {
  t.completed = true;
  t.killed = true;  // set first: a completion action that kills tweens must not finish this one twice
  if (t.onComplete) Guarded("completion action", t.onComplete);
}

void StartUp(detail::TweenData& t) {
  t.started = true;
  if (t.startup) Guarded("start", t.startup);
}

// A throw while writing the value kills the tween, so it is not retried every frame. A throw from
// onUpdate is only logged and the tween goes on.
void Apply(detail::TweenData& t, float p) {
  if (!Guarded("update", [&] { t.apply(p); })) {
    t.killed = true;
    return;
  }
  if (t.onUpdate) Guarded("update action", t.onUpdate);
}

}  // namespace

// --- handle ---

Tween& Tween::SetDelay(float seconds) {
  // Read only until the tween has started; a later change has no effect.
  if (data_) data_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (data_) data_->ease = ease == Ease::Unset ? kDefaultEase : ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (data_) {
    // Zero loops become one, while negative counts stay and mean endless.
    data_->loops = loops == 0 ? 1 : loops;
    data_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (data_) data_->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (data_) {
    data_->hasTarget = target != nullptr;
    data_->target = const_cast<Object*>(target);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  SetCompletion(nullptr, std::move(action));
  return *this;
}

void Tween::SetCompletion(std::shared_ptr<void> held, std::function<void()> call) {
  if (!data_) return;
  data_->onComplete = std::move(call);
  data_->completionState = std::move(held);  // after: the old action may still hold the old state
}

Tween& Tween::OnUpdate(std::function<void()> action) {
  if (data_) data_->onUpdate = std::move(action);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!data_ || data_->killed) return;
  detail::TweenData& t = *data_;
  if (complete && !TargetGone(t)) {
    // A tween still in its delay has not read its start values, and apply needs them.
    if (!t.started) StartUp(t);
    Apply(t, FinalProgress(t));
    Finish(t);
  }
  t.killed = true;
}

void Tween::Pause() {
  if (data_) data_->paused = true;
}

void Tween::Play() {
  if (data_) data_->paused = false;
}

bool Tween::IsActive() const { return data_ && !data_->killed; }
bool Tween::IsPlaying() const { return IsActive() && !data_->paused; }
bool Tween::IsComplete() const { return data_ && data_->completed; }
float Tween::Duration() const { return data_ ? data_->duration : 0.0f; }
float Tween::Elapsed() const { return data_ ? data_->elapsed : 0.0f; }

// --- runner ---

std::shared_ptr<detail::TweenData> detail::NewTweenData() {
  return std::allocate_shared<TweenData>(recycling::Allocator<TweenData>{});
}

Tween detail::Start(std::shared_ptr<TweenData> data) {
  return Engine::Current().Service<TweenRunner>().Add(std::move(data));
}

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
  hookId_ = engine.AddPhaseHook(EnginePhase::Tweens, [this] { Step(); });
  tweens_.reserve(256);  // a board step moves and shakes every piece at once
}

TweenRunner::~TweenRunner() { engine_.RemovePhaseHook(hookId_); }

Tween TweenRunner::Add(std::shared_ptr<detail::TweenData> data) {
  tweens_.push_back(data);
  return Tween(std::move(data));
}

void TweenRunner::Step() {
  const float scaled = engine_.time().deltaTime;
  const float unscaled = engine_.time().unscaledDeltaTime;
  // Tweens created by completion actions during this step start with the next one.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The vector may grow meanwhile, but it lets go of a tween only after the walk.
    detail::TweenData* t = tweens_[i].get();
    Advance(*t, t->unscaled ? unscaled : scaled);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->killed; });
}

void TweenRunner::Advance(detail::TweenData& t, float dt) {
  if (t.killed) return;
  if (TargetGone(t)) {
    t.killed = true;
    return;
  }
  if (t.paused) return;
  if (!t.started) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay) return;
    // With a delay of 0.5, 0.48 already waited and a dt of 0.03, the remaining 0.01 counts as play
    // time.
    dt = t.delayElapsed - t.delay;  // what is left of this frame after the delay
    StartUp(t);
    // Startup runs outside code, which may have killed the tween or destroyed its target.
    if (t.killed || TargetGone(t)) return;
  }
  t.elapsed += dt;
  const bool finite = t.loops > 0;
  // A duration of zero or less finishes on the first step, even with endless loops, and so never
  // reaches the divisions below.
  if (t.duration <= 0.0f || (finite && t.elapsed >= t.duration * static_cast<float>(t.loops))) {
    Apply(t, FinalProgress(t));
    if (!t.killed) Finish(t);
    return;
  }
  // With duration 2 and elapsed 3.5, loopF is 1 and local is 0.75; Yoyo turns that odd loop round
  // to 0.25 before easing.
  const float loopF = std::floor(t.elapsed / t.duration);
  float local = (t.elapsed - loopF * t.duration) / t.duration;
  if (t.loopType == LoopType::Yoyo && static_cast<long long>(loopF) % 2 == 1) local = 1.0f - local;
  Apply(t, EaseValue(t.ease, local));
}

namespace {
// The tweens a kill walks: completion actions may start (or kill) more meanwhile. Kept from call
// to call, so killing takes nothing from the heap.
thread_local ScratchLists<std::shared_ptr<detail::TweenData>> killLists;
}  // namespace

int TweenRunner::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  auto aimed = [target](const detail::TweenData& t) { return !t.killed && t.hasTarget && t.target.get() == target; };
  // Most kills find nothing (a ball that is not being gathered): then nothing is copied.
  if (std::none_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return aimed(*t); })) return 0;
  ScratchLists<std::shared_ptr<detail::TweenData>>::Level level(killLists);
  auto& snapshot = level.slot();
  for (const auto& t : tweens_)
    if (aimed(*t)) snapshot.push_back(t);
  int n = 0;
  for (const auto& t : snapshot) {
    if (!aimed(*t)) continue;  // an earlier completion killed it or moved it on
    Tween(t).Kill(complete);
    ++n;
  }
  return n;
}

void TweenRunner::KillAll(bool complete) {
  ScratchLists<std::shared_ptr<detail::TweenData>>::Level level(killLists);
  auto& snapshot = level.slot();
  snapshot.assign(tweens_.begin(), tweens_.end());
  for (const auto& t : snapshot) Tween(t).Kill(complete);
}

int TweenRunner::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed; }));
}

// --- Tweens statics ---

int Tweens::Kill(const Object* target, bool complete) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return 0;
  TweenRunner* r = e->FindService<TweenRunner>();
  return r ? r->Kill(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  if (TweenRunner* r = e->FindService<TweenRunner>()) r->KillAll(complete);
}

int Tweens::TotalActiveTweens() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return 0;
  TweenRunner* r = e->FindService<TweenRunner>();
  return r ? r->activeCount() : 0;
}

}  // namespace platform
