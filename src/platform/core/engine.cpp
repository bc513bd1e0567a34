/*
 * Drives a scene one frame at a time and keeps the queues that decide which callback, routine,
 * by-name call or destruction runs next. Requests made during a frame are mostly stored by
 * ObjectId and looked up again when their turn comes, so an object that died in between is
 * skipped. Callbacks may change the lists being walked, so removal there marks an entry and a
 * later sweep drops it. Waits, free functions and Time all reach the engine through one static
 * pointer, which Frame sets on entry and puts back on exit.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kFixed = 0, kUpdate = 1, kLate = 2;
// Indexed by the same k as lists_ and listIndex_, so the order must match kFixed, kUpdate, kLate.
constexpr uint8_t kListBits[3] = {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate};
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  previous_ = current_;
  // Set before the Scene is built, so Engine::Current() already answers during its construction.
  current_ = this;
  scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
  Engine* outer = current_;
  current_ = this;  // objects' OnDestroy may use the engine they belong to
  // Objects go first, while routines and services still exist for their OnDestroy. Coroutine
  // frames follow, since destructors of their locals may also reach a service, and services are
  // then dropped newest first.
  scene_->DestroyAll();
  SweepRoutines();
  for (auto& r : routines_)
    if (r->root) r->root.destroy();
  routines_.clear();
  for (auto& a : async_) a.handle.destroy();
  async_.clear();
  while (!services_.empty()) services_.pop_back();
  scene_.reset();
  // If another engine was current when this one died, it stays current; otherwise the one that was
  // current at construction comes back.
  current_ = outer == this ? previous_ : outer;
}

Engine& Engine::Current() {
  if (!current_) {
    Debug::LogError("no engine is running");
    std::abort();
  }
  return *current_;
}

int Engine::AddPhaseHook(EnginePhase phase, std::function<void()> hook) {
  // Ids are unique across all phases, which is why RemovePhaseHook needs no phase.
  int id = nextHookId_++;
  hooks_[static_cast<int>(phase)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
  return id;
}

void Engine::RemovePhaseHook(int id) {
  for (auto& list : hooks_) {
    for (auto& h : list)
      if (h->id == id) {
        // During a walk the hook is only marked: erasing it could destroy the very function that
        // is executing.
        h->removed = true;
        hooksRemoved_ = hooksRemoved_ || runningHooks_ > 0;  // a running walk sweeps it afterwards
      }
    if (runningHooks_ == 0) std::erase_if(list, [](const std::unique_ptr<Hook>& h) { return h->removed; });
  }
}

void Engine::RunHooks(EnginePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  ++runningHooks_;
  // The size is read again on each turn, so a hook added to this phase by a running hook is still
  // called in the same walk.
  for (size_t i = 0; i < list.size(); ++i) {
    Hook* h = list[i].get();
    if (!h->removed) h->fn();
  }
  // Removed while hooks ran: dropped now (a frame usually removes none, and then walks no list).
  if (--runningHooks_ == 0 && hooksRemoved_) {
    hooksRemoved_ = false;
    for (auto& l : hooks_) std::erase_if(l, [](const std::unique_ptr<Hook>& h) { return h->removed; });
  }
}

void Engine::Frame(float dt) {
  Engine* outer = current_;
  current_ = this;
  // A negative step would turn the clocks back, so it counts as zero.
  if (dt < 0) dt = 0;

  // 1. Time and input.
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  // With timeScale 0 the scaled clock and the accumulator stand still, while Update, LateUpdate
  // and the realtime waits carry on.
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  time_.realtime += dt;
  RunHooks(EnginePhase::LatchInput);

  // 2. Start.
  RunStarts();

  // 3. Fixed steps.
  time_.accumulator += time_.deltaTime;
  // Read once: a callback that changes fixedDeltaTime alters neither the number of steps nor the
  // fixedTime advance of this frame.
  const double fixed = time_.fixedDeltaTime;
  const int steps = TakeFixedSteps(time_.accumulator, fixed, config_.maxFixedStepsPerFrame);
  for (int i = 0; i < steps; ++i) {
    time_.fixedTime += fixed;
    time_.inFixedStep = true;
    RunHooks(EnginePhase::FixedStepBegin);
    RunList(kFixed);
    RunHooks(EnginePhase::FixedStepSimulate);
    RunHooks(EnginePhase::FixedStepDispatch);
    time_.inFixedStep = false;
  }
  fixedStepsLastFrame_ = steps;

  // 4. Update.
  RunList(kUpdate);

  // 5. Scheduled work.
  RunRoutines();
  RunInvokes();
  RunAsync();

  // 6. Tweens.
  RunHooks(EnginePhase::Tweens);

  // 7. LateUpdate.
  RunList(kLate);

  // 8. Destruction.
  RunDestroys();
  // Runs after the destroys, so routines stopped by an OnDestroy are freed in the same frame.
  SweepRoutines();

  // 9-10.
  RunHooks(EnginePhase::SavePrefs);
  RunHooks(EnginePhase::Draw);

  current_ = outer;
}

// --- component lists ---

void Engine::Register(Component* c) {
  if (!c->started_) {
    if (!c->pendingStart_) {
      // The flag keeps a component that is switched off and on before its Start from being queued
      // twice.
      c->pendingStart_ = true;
      pendingStart_.push_back(c->id());
    }
    return;
  }
  AddToLists(c);
}

void Engine::Unregister(Component* c) { RemoveFromLists(c); }

void Engine::AddToLists(Component* c) {
  // With gameWorkOnly set, callbacks marked show-only are masked out, so they never enter a list.
  const uint8_t calls = c->callbacks_ & ~(config_.gameWorkOnly ? c->showOnly_ : 0);
  for (int k = 0; k < 3; ++k) {
    // An index of 0 or more means the component is already in list k; adding it again would call
    // it twice per pass.
    if (!(calls & kListBits[k]) || c->listIndex_[k] >= 0) continue;
    c->listIndex_[k] = static_cast<int32_t>(lists_[k].size());
    // Grown in big steps: a filling board adds to the lists all through a fight.
    if (lists_[k].size() == lists_[k].capacity()) lists_[k].reserve(std::max<size_t>(1024, 2 * lists_[k].size()));
    lists_[k].push_back(c);
  }
}

void Engine::RemoveFromLists(Component* c) {
  for (int k = 0; k < 3; ++k) {
    int32_t i = c->listIndex_[k];
    if (i < 0) continue;
    // Leaves a hole instead of erasing, so the positions of a walk in progress and the other
    // components' stored indices stay right.
    lists_[k][static_cast<size_t>(i)] = nullptr;
    c->listIndex_[k] = -1;
    listDirty_[k] = true;
  }
}

// Closes the holes while keeping call order, and rewrites the stored indices. For example [A,
// null, B, null, C] becomes [A, B, C], with B moving from index 2 to 1 and C from 4 to 2. It must
// not run during a walk of the same list, which would then skip entries.
void Engine::CompactList(int k) {
  auto& list = lists_[k];
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    if (!list[r]) continue;
    list[r]->listIndex_[k] = static_cast<int32_t>(w);
    list[w++] = list[r];
  }
  list.resize(w);
  listDirty_[k] = false;
}

void Engine::RunList(int k) {
  auto& list = lists_[k];
  // A count rather than a flag, so a nested walk of the same list leaves compaction to the
  // outermost one.
  ++iterating_[k];
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c) continue;
    if (k == kFixed) {
      c->FixedUpdate();
    } else if (k == kUpdate) {
      c->Update();
    } else {
      c->LateUpdate();
    }
  }
  if (--iterating_[k] == 0 && listDirty_[k]) CompactList(k);
}

void Engine::RunStarts() {
  // Starting may create components that also need starting before their first update.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    auto* c = static_cast<Component*>(ObjectTable::Lookup(pendingStart_[i]));
    if (!c) continue;
    // Cleared before the checks below, so a component that is inactive now can queue again when it
    // is next registered.
    c->pendingStart_ = false;
    if (c->started_ || c->destroyed_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
    // Start may have disabled or destroyed the component, so both are checked again before it
    // joins the lists.
    if (!c->destroyed_ && c->live_) AddToLists(c);
  }
  pendingStart_.clear();
}

// --- routines ---

Coroutine Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  std::unique_ptr<RoutineState> state;
  if (spareRoutines_.empty()) {
    state = std::make_unique<RoutineState>();
  } else {
    state = std::move(spareRoutines_.back());
    spareRoutines_.pop_back();
  }
  state->id = nextRoutineId_++;
  // The coroutine frame now belongs to the record, and the engine must destroy it.
  state->root = routine.release();
  state->root.promise().state = state.get();
  state->owner = owner;
  state->ownerId = owner ? owner->id() : ObjectId{};
  state->resume = state->root;
  // The record lives on the heap, so this reference survives routines_ growing when the routine
  // starts others.
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  ResumeRoutine(s);  // at once, up to the first wait
  return {s.id};
}

void Engine::ResumeRoutine(RoutineState& s) {
  // A routine can start another from its own body, so the running one is saved and put back.
  RoutineState* outer = running_;
  running_ = &s;
  s.running = true;
  s.wait = RoutineWait::None;
  // A routine hands over to a child, and a finished child back to its parent, by setting `next`:
  // plain resume() calls in this loop, so no target needs symmetric transfer.
  s.next = s.resume;
  while (std::coroutine_handle<> h = std::exchange(s.next, {})) h.resume();
  s.running = false;
  running_ = outer;
  // Tests the root, not the handle last resumed: a child may have suspended while its parent is
  // still unfinished.
  if (s.root.done()) {
    if (s.root.promise().exception) {
      try {
        std::rethrow_exception(s.root.promise().exception);
      } catch (const std::exception& e) {
        Debug::LogError(std::string("a routine failed: ") + e.what());
      } catch (...) {
        Debug::LogError("a routine failed");
      }
    }
    s.stopped = true;
    routinesDirty_ = true;
  }
}

// Marks only, so a routine may stop itself: its code runs on to its next wait, RunRoutines then
// passes over it, and SweepRoutines destroys the frame.
void Engine::StopRoutine(Coroutine routine) {
  for (auto& r : routines_)
    if (r->id == routine.id && !r->stopped) {
      r->stopped = true;
      routinesDirty_ = true;
    }
}

void Engine::StopRoutines(Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner && !r->stopped) {
      r->stopped = true;
      routinesDirty_ = true;
    }
}

size_t Engine::activeRoutineCount() const {
  size_t n = 0;
  for (const auto& r : routines_) n += r->stopped ? 0 : 1;
  return n;
}

void Engine::RunRoutines() {
  const int64_t frame = time_.frameCount;
  const size_t n = routines_.size();  // routines started in this pass wait for a later frame
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (s.stopped || s.running) continue;
    if (s.ownerId && !ObjectTable::Lookup(s.ownerId)) {
      s.stopped = true;
      routinesDirty_ = true;
      continue;
    }
    // A routine that waits for the next frame during Update of frame 10 gets 11 here, so the pass
    // later in frame 10 leaves it alone.
    if (frame < s.notBeforeFrame) continue;
    bool due = false;
    switch (s.wait) {
      case RoutineWait::None:
      case RoutineWait::Frame: due = true; break;
      // The small tolerance keeps rounding in the summed clock from delaying a wake-up by a whole
      // frame.
      case RoutineWait::Seconds: due = time_.time + 1e-9 >= s.until; break;
      case RoutineWait::Realtime: due = time_.realtime + 1e-9 >= s.until; break;
      case RoutineWait::Until: due = s.predicate && s.predicate(); break;
    }
    if (due) ResumeRoutine(*routines_[i]);
  }
}

void Engine::SweepRoutines() {
  if (!routinesDirty_) return;
  // Cleared before the loop, so a destructor that stops a routine at an index already passed sets
  // it again and the next sweep finds it.
  routinesDirty_ = false;
  // Destroying a frame runs its locals' destructors, which may stop more routines: loop.
  for (size_t i = 0; i < routines_.size();) {
    if (routines_[i]->stopped && !routines_[i]->running) {
      // Taken out of the list before its frame is destroyed, so destructors that walk or extend
      // routines_ do not meet a half-destroyed record.
      std::unique_ptr<RoutineState> dead = std::move(routines_[i]);
      routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(i));
      if (dead->root) dead->root.destroy();
      // Kept for the next routine, up to a bound: starting one then costs no allocation.
      if (spareRoutines_.size() < kSpareRoutines) {
        *dead = RoutineState{};
        spareRoutines_.push_back(std::move(dead));
      }
    } else {
      ++i;
    }
  }
}

// --- by-name calls ---

void Engine::ScheduleInvoke(Component* owner, std::string_view operation, float delay, float repeat) {
  // Due on the scaled clock, with a negative delay counted as zero. A call scheduled from inside
  // RunInvokes waits for a later frame, because the due set has already been collected.
  invokes_.push_back({owner->id(), std::string(operation), time_.time + std::max(0.0f, delay), repeat});
}

// Entries are marked, not erased, because RunInvokes may be holding indices into the list.
void Engine::CancelInvokes(Component* owner, std::string_view operation, bool all) {
  for (auto& e : invokes_)
    if (e.owner == owner->id() && (all || e.operation == operation)) e.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, std::string_view operation) const {
  for (const auto& e : invokes_)
    if (!e.cancelled && e.owner == owner->id() && (operation.empty() || e.operation == operation)) return true;
  return false;
}

void Engine::RunInvokes() {
  if (invokes_.empty()) return;
  dueScratch_.clear();
  for (size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && time_.time + 1e-9 >= invokes_[i].due) dueScratch_.push_back(i);
  // Calls run by due time, and equal times keep their order in the list: due 1.0 at index 3 and
  // 0.5 at index 5 run as 5, then 3.
  std::stable_sort(dueScratch_.begin(), dueScratch_.end(),
                   [this](size_t a, size_t b) { return invokes_[a].due < invokes_[b].due; });
  for (size_t k = 0; k < dueScratch_.size(); ++k) {
    InvokeEntry& e = invokes_[dueScratch_[k]];
    if (e.cancelled) continue;
    auto* c = static_cast<Component*>(ObjectTable::Lookup(e.owner));
    if (!c || c->destroyed_) {
      e.cancelled = true;
      continue;
    }
    if (e.repeat > 0) {
      // Advances from the old due time, not from now, so the rhythm does not drift. It fires at
      // most once per pass: due 1.0 with repeat 0.1 at time 1.35 runs once, moves to 1.1, and
      // catches up over the next frames. This is done before the call, so the operation can cancel
      // its own repeat.
      e.due += e.repeat;
    } else {
      e.cancelled = true;
    }
    std::string op = e.operation;  // the call may schedule more and move the list
    c->SendOperation(op);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// --- async continuations ---

void Engine::ScheduleAsync(std::coroutine_handle<> handle, double realtimeDue) {
  async_.push_back({handle, realtimeDue, asyncOrder_++});
}

void Engine::RunAsync() {
  if (async_.empty()) return;
  asyncScratch_.clear();
  for (const auto& a : async_)
    if (time_.realtime + 1e-9 >= a.due) asyncScratch_.push_back(a);
  if (asyncScratch_.empty()) return;
  // Due entries leave async_ before any is resumed, so resumed code can append to it freely.
  std::erase_if(async_, [this](const AsyncEntry& a) { return time_.realtime + 1e-9 >= a.due; });
  // The sort is not stable, so the order number settles ties in favour of the handle scheduled
  // first.
  std::sort(asyncScratch_.begin(), asyncScratch_.end(), [](const AsyncEntry& a, const AsyncEntry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Resuming may schedule more; those wait for a later frame.
  std::vector<AsyncEntry> ready;
  ready.swap(asyncScratch_);
  for (auto& a : ready) a.handle.resume();
  ready.clear();
  // Gives the buffer back after the swap, so the next pass can reuse its capacity.
  if (asyncScratch_.capacity() < ready.capacity()) asyncScratch_.swap(ready);
}

void Async::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrows the exception being handled, just to learn its type and message; it is logged and
    // goes no further.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("an async operation failed: ") + e.what());
  } catch (...) {
    Debug::LogError("an async operation failed");
  }
}

void Delay::await_suspend(std::coroutine_handle<> h) const {
  Engine& e = Engine::Current();
  // Uses real time, so timeScale has no effect: 250 milliseconds is due 0.25 s after the current
  // realtime.
  e.ScheduleAsync(h, e.time().realtime + milliseconds / 1000.0);
}

// --- destruction ---

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({object->id(), time_.time + delaySeconds});
  } else {
    // Flagged at once, although the object itself lives until RunDestroys.
    if (auto* g = dynamic_cast<GameObject*>(object)) g->destroyQueued_ = true;
    destroyQueue_.push_back(object->id());
  }
}

void Engine::RunDestroys() {
  if (!delayedDestroys_.empty()) {
    for (auto& d : delayedDestroys_)
      if (time_.time + 1e-9 >= d.due) {
        if (auto* g = dynamic_cast<GameObject*>(ObjectTable::Lookup(d.object))) g->destroyQueued_ = true;
        destroyQueue_.push_back(d.object);
        // An empty id marks the entry as handed over, for the erase below.
        d.object = {};
      }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
  }
  // OnDestroy may queue more: keep going until the queue is empty.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = ObjectTable::Lookup(destroyQueue_[i]);
    if (!o) continue;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      scene_->DestroyImmediate(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      scene_->DestroyImmediate(c);
    }
  }
  destroyQueue_.clear();
}

// --- routine waits ---

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  // The handle may be that of a child routine, so waking goes straight to the innermost one that
  // is waiting.
  s->resume = h;
  s->wait = RoutineWait::Frame;
  s->notBeforeFrame = Engine::Current().time().frameCount + 1;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  Engine& e = Engine::Current();
  s->resume = h;
  s->wait = RoutineWait::Seconds;
  // Measured on the scaled clock: 0.5 s asked for at time 2.0 is due at 2.5. Even a zero wait that
  // suspends lasts until the next frame.
  s->until = e.time().time + seconds;
  s->notBeforeFrame = e.time().frameCount + 1;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  Engine& e = Engine::Current();
  s->resume = h;
  s->wait = RoutineWait::Realtime;
  s->until = e.time().realtime + seconds;
  s->notBeforeFrame = e.time().frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  RoutineState* s = h.promise().state;
  s->resume = h;
  s->wait = RoutineWait::Until;
  // Moved into the record, where RunRoutines asks it once per pass, from the next frame on.
  s->predicate = std::move(predicate);
  s->notBeforeFrame = Engine::Current().time().frameCount + 1;
}

// --- free functions ---

GameObject* Instantiate(const GameObject& original) { return Engine::Current().scene().Instantiate(original, {}); }

GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
  return Engine::Current().scene().Instantiate(original, {.parent = parent, .worldSpace = instantiateInWorldSpace});
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return Engine::Current().scene().Instantiate(original, {position, rotation, parent, false});
}

void Destroy(Object* object, float seconds) { Engine::Current().Destroy(object, seconds); }

// Acts during the call instead of queueing. Null, or an object that is neither a GameObject nor a
// Component, is ignored.
void DestroyImmediate(Object* object) {
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    Engine::Current().scene().DestroyImmediate(g);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    Engine::Current().scene().DestroyImmediate(c);
  }
}

// --- Time ---

float Time::time() { return static_cast<float>(Engine::Current().time().inFixedStep ? Engine::Current().time().fixedTime : Engine::Current().time().time); }
double Time::timeAsDouble() { return Engine::Current().time().time; }
// Inside a fixed step this is the step length, so movement code scaled by it works in FixedUpdate
// as well as in Update.
float Time::deltaTime() {
  const auto& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
// Zero, negative and NaN values fall back to 0.02, since a step of zero length would never use up
// the accumulator.
void Time::SetFixedDeltaTime(float s) { Engine::Current().time().fixedDeltaTime = s > 0 ? s : 0.02f; }
float Time::fixedTime() { return static_cast<float>(Engine::Current().time().fixedTime); }
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float s) { Engine::Current().time().timeScale = s < 0 ? 0 : s; }
int64_t Time::frameCount() { return Engine::Current().time().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().realtime); }
double Time::realtimeAsDouble() { return Engine::Current().time().realtime; }

// With fixed 0.02 and maxSteps 13, an accumulator of 0.05 gives 2 steps and keeps about 0.01. An
// accumulator of 1.0 gives 13 steps, and the remaining 0.74 or so is dropped.
int Engine::TakeFixedSteps(double& accumulator, double fixed, int maxSteps) {
  int steps = 0;
  while (accumulator + 1e-7 >= fixed && steps < maxSteps) {
    accumulator -= fixed;
    ++steps;
  }
  if (accumulator + 1e-7 >= fixed) accumulator = 0;  // too far behind: drop the rest
  // The tolerance can grant a step that is a hair short, which leaves a tiny negative remainder;
  // it is reset to zero.
  if (accumulator < 0) accumulator = 0;
  return steps;
}

}  // namespace platform
