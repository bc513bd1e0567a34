/*
 * Runs layered state machines over animation clips and writes the blended result to child
 * transforms. For each layer, Animator::Step advances the playing states and queues the events
 * they pass, finishes or continues a cross-fade, and then looks for a transition; after all layers
 * it writes the pose and fires the queued events. Parameters and layer states are set up by
 * EnsureParams, transform bindings by EnsureBound, each on first need, and both must be ready
 * before a step. AnimatorSystem steps the enabled animators from an engine phase hook, and
 * OnEnable and OnDisable keep its list up to date.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

Animator::Animator(const Animator& o)
    : ComponentOf<Animator>(o), runtimeAnimatorController(o.runtimeAnimatorController), speed(o.speed) {
  // A copy starts its state machine afresh, bound to its own children.
}

// ---------------------------------------------------------------- parameters

int Animator::ParamIndex(std::string_view name, const char* what) const {
  if (!runtimeAnimatorController) return -1;
  int i = runtimeAnimatorController->FindParameter(name);
  if (i < 0)
    Debug::LogError("Animator on '" + gameObject()->name() + "': " + what + " of unknown parameter '" +
                    std::string(name) + "'");
  return i;
}

// Both arrays cover every parameter whatever its type, so one parameter index works in either.
// Until paramsReady_ is cleared, later calls leave the running state alone.
void Animator::EnsureParams() {
  if (paramsReady_ || !runtimeAnimatorController) return;
  const AnimatorController& c = *runtimeAnimatorController;
  floats_.assign(c.parameters.size(), 0.0f);
  bools_.assign(c.parameters.size(), 0);
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    floats_[i] = c.parameters[i].defaultFloat;
    bools_[i] = c.parameters[i].defaultBool ? 1 : 0;
  }
  layers_.assign(c.layers.size(), LayerRun{});
  for (size_t i = 0; i < c.layers.size(); ++i) layers_[i].current = {c.layers[i].defaultState, 0.0};
  paramsReady_ = true;
}

// Resolves each binding to a transform and records its present value as the default, which
// WritePose falls back to when no state drives the binding. All per-binding arrays share the
// controller's binding index.
void Animator::EnsureBound() {
  if (boundReady_ || !runtimeAnimatorController) return;
  const AnimatorController& c = *runtimeAnimatorController;
  bound_.assign(c.bindings.size(), Ref<Transform>());
  defaults_.assign(c.bindings.size(), Value{});
  for (size_t b = 0; b < c.bindings.size(); ++b) {
    const AnimBinding& bind = c.bindings[b];
    Transform* t = bind.path.empty() ? transform() : transform()->Find(bind.path);
    if (!t) {
      Debug::LogError("Animator on '" + gameObject()->name() + "' (" + c.source + "): no child '" + bind.path +
                      "' for its " + ToString(bind.property) + " curve");
      // The slot stays null and WritePose skips it, so a missing child is logged once per binding
      // pass and the other curves still play.
      continue;
    }
    bound_[b] = t;
    Value& d = defaults_[b];
    switch (bind.property) {
      case AnimProperty::Position: d.v = t->localPosition(); break;
      case AnimProperty::Rotation: d.q = t->localRotation(); break;
      case AnimProperty::Scale: d.v = t->localScale(); break;
      case AnimProperty::Active: d.v.x = t->gameObject()->activeSelf() ? 1.0f : 0.0f; break;
    }
  }
  pose_ = defaults_;
  scratchA_ = scratchB_ = defaults_;
  touched_.assign(c.bindings.size(), 0);
  touchedA_ = touchedB_ = touched_;
  turns_.assign(c.bindings.size(), Turn{});
  boundReady_ = true;
}

// Takes the transforms as they stand now as the new defaults, including whatever pose the
// animation last wrote, and restarts parameters and layers.
void Animator::Rebind() {
  boundReady_ = false;
  paramsReady_ = false;
  EnsureParams();
  EnsureBound();
}

bool Animator::HasParameter(std::string_view name) const {
  return runtimeAnimatorController && runtimeAnimatorController->FindParameter(name) >= 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  EnsureParams();
  int i = ParamIndex(name, "SetFloat");
  if (i >= 0) floats_[i] = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  EnsureParams();
  int i = ParamIndex(name, "SetBool");
  if (i >= 0) bools_[i] = value ? 1 : 0;
}

// A trigger is stored as a bool that stays set until a transition consumes it or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) {
  EnsureParams();
  int i = ParamIndex(name, "SetTrigger");
  if (i >= 0) bools_[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  EnsureParams();
  int i = ParamIndex(name, "ResetTrigger");
  if (i >= 0) bools_[i] = 0;
}

// Being const, this can't run EnsureParams, so before setup it answers with the controller's
// default. An unknown name gives 0 without logging.
float Animator::GetFloat(std::string_view name) const {
  int i = runtimeAnimatorController ? runtimeAnimatorController->FindParameter(name) : -1;
  if (i < 0) return 0.0f;
  return paramsReady_ ? floats_[i] : runtimeAnimatorController->parameters[i].defaultFloat;
}

bool Animator::GetBool(std::string_view name) const {
  int i = runtimeAnimatorController ? runtimeAnimatorController->FindParameter(name) : -1;
  if (i < 0) return false;
  return paramsReady_ ? bools_[i] != 0 : runtimeAnimatorController->parameters[i].defaultBool;
}

// ---------------------------------------------------------------- states

int Animator::layerCount() const {
  return runtimeAnimatorController ? static_cast<int>(runtimeAnimatorController->layers.size()) : 0;
}

double Animator::Normalized(const AnimatorLayer& layer, const StatePlay& play) const {
  if (play.state < 0) return 0.0;
  // Not wrapped for loops: 2.25 means a quarter of the way into the third pass. CheckTransitions
  // relies on this growing value.
  return play.time / layer.states[play.state].length();
}

// With a fade, the current state keeps playing while the new one runs in next. Starting a fade
// during another replaces next and restarts the blend from current, dropping the earlier target.
// Without a fade, or with no current state, the switch is immediate. normalizedTime is a fraction
// of the state's length: 0.5 of a 2 second state starts at 1 second.
void Animator::StartState(const AnimatorLayer& layer, LayerRun& run, int state, float normalizedTime, float fade) {
  double t = static_cast<double>(normalizedTime) * layer.states[state].length();
  if (fade > 0 && run.current.state >= 0) {
    run.next = {state, t};
    run.fading = true;
    run.fadeDuration = fade;
    run.fadeElapsed = 0;
  } else {
    run.current = {state, t};
    run.fading = false;
  }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!runtimeAnimatorController) return;
  EnsureParams();
  if (layer < 0 || layer >= layerCount()) {
    Debug::LogError("Animator on '" + gameObject()->name() + "': no layer " + std::to_string(layer));
    return;
  }
  const AnimatorLayer& l = runtimeAnimatorController->layers[layer];
  int s = l.FindState(state);
  if (s < 0) {
    Debug::LogError("Animator on '" + gameObject()->name() + "': no state '" + std::string(state) + "'");
    return;
  }
  LayerRun& run = layers_[layer];
  // Negative infinity asks to start from the beginning unless the state is already playing. During
  // a fade the state is restarted even if it is the current one, which also ends the fade.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (run.current.state == s && !run.fading) return;
    normalizedTime = 0;
  }
  StartState(l, run, s, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  if (!runtimeAnimatorController) return;
  EnsureParams();
  if (layer < 0 || layer >= layerCount()) return;
  const AnimatorLayer& l = runtimeAnimatorController->layers[layer];
  int s = l.FindState(state);
  if (s < 0) {
    Debug::LogError("Animator on '" + gameObject()->name() + "': no state '" + std::string(state) + "'");
    return;
  }
  StartState(l, layers_[layer], s, normalizedTime, seconds);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!runtimeAnimatorController || layer < 0 || layer >= layerCount()) return info;
  const AnimatorLayer& l = runtimeAnimatorController->layers[layer];
  // During a cross-fade this reports the outgoing state, since the target becomes current only
  // when the fade ends.
  StatePlay play = paramsReady_ ? layers_[layer].current : StatePlay{l.defaultState, 0.0};
  if (play.state < 0) return info;
  const AnimatorState& s = l.states[play.state];
  info.name = s.name;
  info.length = s.length();
  info.loop = s.loop();
  info.normalizedTime = static_cast<float>(play.time / s.length());
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return paramsReady_ && layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].fading;
}

// The factors multiply: state speed 2, animator speed 0.5 and parameter 1.5 give 1.5. A zero in
// any of them freezes the state.
float Animator::StateSpeed(const AnimatorState& s) const {
  float v = s.speed * speed;
  if (s.speedParameter >= 0) v *= floats_[s.speedParameter];
  return v;
}

// All conditions must hold, and an empty list holds at once. Triggers are tested like bools and
// are left set here.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    switch (c.mode) {
      case ConditionMode::If: if (!bools_[c.parameter]) return false; break;
      case ConditionMode::IfNot: if (bools_[c.parameter]) return false; break;
      case ConditionMode::Greater: if (!(floats_[c.parameter] > c.threshold)) return false; break;
      case ConditionMode::Less: if (!(floats_[c.parameter] < c.threshold)) return false; break;
    }
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (runtimeAnimatorController->parameters[c.parameter].type == AnimatorParameterType::Trigger)
      bools_[c.parameter] = 0;
}

// Moves a state on by dt seconds and queues the events of the stretch it passed: [t0, t1), and an
// event at the very end of the clip when the stretch reaches it. A looping clip fires each pass.
void Animator::Advance(const AnimatorLayer& layer, StatePlay& play, double dt) {
  if (play.state < 0) return;
  const AnimatorState& s = layer.states[play.state];
  double d = dt * StateSpeed(s);
  double t0 = play.time;
  double t1 = t0 + d;
  play.time = t1;
  // Time has already moved, but a paused or reversed state queues no events.
  if (!(d > 0) || !s.clip || s.clip->events.empty()) return;
  const AnimationClip& clip = *s.clip;
  double len = s.length();
  auto collect = [&](double a, double b, bool reachesEnd) {
    for (const AnimEvent& e : clip.events) {
      double et = e.time;
      bool atEnd = et >= len;
      if ((!atEnd && a <= et && et < b) || (atEnd && reachesEnd)) pending_.push_back({&e});
    }
  };
  if (!s.loop()) {
    // Time runs on past the end of a clip that doesn't loop, so the end event is tied to the step
    // that crosses the end and fires once.
    collect(t0, t1, t0 < len && t1 >= len);
    return;
  }
  // Splits the stretch into passes. With length 1, going from 0.75 to 1.25 gives pass 0 the range
  // 0.75 to 1 including the end, and pass 1 the range 0 to 0.25. Stopping exactly at 1 leaves pass
  // 1 empty, so an event at time 0 waits for the next step and isn't fired twice.
  long long k0 = static_cast<long long>(std::floor(t0 / len));
  long long k1 = static_cast<long long>(std::floor(t1 / len));
  // A frame longer than a thousand passes is a stall; firing every pass would only flood.
  if (k1 - k0 > 1000) k0 = k1 - 1000;
  for (long long k = k0; k <= k1; ++k) {
    double base = static_cast<double>(k) * len;
    double a = std::max(t0, base) - base;
    double b = std::min(t1, base + len) - base;
    bool reachesEnd = t1 >= base + len && a < len;
    if (a >= len) continue;
    collect(a, b, reachesEnd);
  }
}

// Takes the first transition in list order that qualifies, at most one per call. A negative from
// matches any current state.
void Animator::CheckTransitions(const AnimatorLayer& layer, LayerRun& run, double prevNorm, double curNorm) {
  for (const AnimatorTransition& t : layer.transitions) {
    if (t.from >= 0 && t.from != run.current.state) continue;
    if (t.from < 0 && t.to == run.current.state && !t.canTransitionToSelf) continue;
    if (t.hasExitTime) {
      double e = t.exitTime;
      bool crossed;
      if (e < 1.0 && layer.states[run.current.state].loop()) {
        // Checked on every pass of a looping state.
        double point = std::floor(curNorm - e) + e;
        // point is the latest exit moment at or before curNorm. With exit time 0.75, moving from
        // 2.6 to 2.8 gives 2.75, which was crossed; moving from 2.8 to 2.9 gives 2.75 again, which
        // was not. Early in the first pass point is negative, as no exit moment has come yet.
        crossed = point >= 0 && point > prevNorm && point <= curNorm;
      } else {
        // Exit times of 1 or more, and states that don't loop, have a single crossing on the
        // unwrapped time.
        crossed = prevNorm < e && e <= curNorm;
      }
      if (!crossed) continue;
    }
    // Triggers are consumed only after the exit time and every condition have passed, so a trigger
    // set early waits for its exit moment.
    if (!ConditionsHold(t)) continue;
    ConsumeTriggers(t);
    StartState(layer, run, t.to, t.offset, t.duration);
    return;
  }
}

// ---------------------------------------------------------------- pose and events

void Animator::Sample(const AnimatorState& s, double time, std::vector<Value>& out, std::vector<char>& touched) {
  if (!s.clip) return;
  double len = s.length();
  // A looping state wraps, so 2.5 seconds into a 1 second clip samples 0.5; one that doesn't loop
  // holds its first or last pose outside its range.
  double local = s.loop() ? std::fmod(std::max(time, 0.0), len) : std::clamp(time, 0.0, len);
  float lt = static_cast<float>(local);
  for (const AnimCurve& c : s.clip->curves) {
    Vector3 v = c.Evaluate(lt);
    Value& o = out[c.binding];
    if (c.property == AnimProperty::Rotation) {
      Turn& turn = turns_[c.binding];
      // Keeps the last Euler conversion per binding and reuses it while the angles are bit for bit
      // the same, which spares held rotations the conversion on each frame.
      if (!turn.known || std::memcmp(&turn.euler, &v, sizeof v) != 0) turn = {v, Quaternion::Euler(v), true};
      o.q = turn.q;
    } else {
      o.v = v;
    }
    // Slots the clip doesn't drive keep values from earlier samples, so callers must check this
    // flag before reading out.
    touched[c.binding] = 1;
  }
}

void Animator::WritePose() {
  const AnimatorController& c = *runtimeAnimatorController;
  // Starts from the defaults each time, so a binding that no current state drives returns to its
  // bound value. Later layers then override earlier ones where they have curves.
  pose_ = defaults_;
  for (size_t li = 0; li < c.layers.size(); ++li) {
    const AnimatorLayer& layer = c.layers[li];
    const LayerRun& run = layers_[li];
    if (run.current.state < 0) continue;
    std::fill(touchedA_.begin(), touchedA_.end(), 0);
    Sample(layer.states[run.current.state], run.current.time, scratchA_, touchedA_);
    if (!run.fading) {
      for (size_t b = 0; b < pose_.size(); ++b)
        if (touchedA_[b]) pose_[b] = scratchA_[b];
      continue;
    }
    std::fill(touchedB_.begin(), touchedB_.end(), 0);
    Sample(layer.states[run.next.state], run.next.time, scratchB_, touchedB_);
    float w = run.fadeDuration > 0 ? Mathf::Clamp01(run.fadeElapsed / run.fadeDuration) : 1.0f;
    for (size_t b = 0; b < pose_.size(); ++b) {
      if (!touchedA_[b] && !touchedB_[b]) continue;
      // A side without a curve for this binding uses the pose built so far, either the default or
      // a lower layer's value, so the binding fades in or out smoothly.
      const Value& from = touchedA_[b] ? scratchA_[b] : pose_[b];
      const Value& to = touchedB_[b] ? scratchB_[b] : pose_[b];
      Value v;
      // Active can't be blended, so it switches halfway through the fade.
      v.v = c.bindings[b].property == AnimProperty::Active ? (w >= 0.5f ? to.v : from.v)
                                                             : Vector3::LerpUnclamped(from.v, to.v, w);
      // Both members are blended whatever the property is; the write below reads just the one that
      // the binding uses.
      v.q = Quaternion::Slerp(from.q, to.q, w);
      pose_[b] = v;
    }
  }
  for (size_t b = 0; b < pose_.size(); ++b) {
    Transform* t = bound_[b].get();
    if (!t) continue;
    const Value& v = pose_[b];
    switch (c.bindings[b].property) {
      case AnimProperty::Position: t->SetLocalPosition(v.v); break;
      case AnimProperty::Rotation: t->SetLocalRotation(v.q); break;
      case AnimProperty::Scale: t->SetLocalScale(v.v); break;
      case AnimProperty::Active: {
        bool on = v.v.x >= 0.5f;
        // Calls SetActive on a real change only, so an unchanged flag costs no activation work.
        if (t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
        break;
      }
    }
  }
}

// Delivers the queued events to the components of this object whose operation table has the
// function. Handlers may step, alter or destroy this animator, so nothing here iterates over a
// member buffer.
void Animator::FireEvents() {
  if (pending_.empty()) return;
  // Buffers are kept between frames; a handler that steps this animator again gets fresh ones.
  std::vector<PendingEvent> events;
  std::vector<Ref<Component>> receivers;
  bool outer = !firing_;
  if (outer) {
    firing_ = true;
    events.swap(firingEvents_);
    receivers.swap(receivers_);
  }
  events.clear();
  events.swap(pending_);  // pending_ takes the emptied buffer back
  Ref<Animator> self(this);
  for (const PendingEvent& p : events) {
    // A handler of the previous event may have destroyed this animator, after which its members
    // must not be touched.
    if (!self) break;
    GameObject* go = gameObject();
    // Receivers are gathered first: a handler may add or remove components.
    receivers.clear();
    for (const auto& comp : go->components()) {
      const OperationTable* table = comp->Operations();
      if (table && table->Find(p.event->function)) receivers.emplace_back(comp.get());
    }
    if (receivers.empty()) {
      Debug::LogError("Animation event '" + p.event->function + "' on '" + go->name() + "' has no receiver");
      continue;
    }
    // A receiver may be gone or disabled by now, through an earlier handler, and is then skipped.
    // Disabled ones were still gathered, so they don't cause the missing receiver error.
    for (const Ref<Component>& r : receivers)
      if (Component* comp = r.get(); comp && comp->enabled()) comp->SendOperation(p.event->function, p.event->arg);
  }
  // Only the outermost call took the kept buffers, so only it hands them back, and not if the
  // animator has died.
  if (outer && self) {
    firing_ = false;
    events.clear();
    firingEvents_.swap(events);
    receivers_.swap(receivers);
  }
}

void Animator::Step(float dt) {
  if (!runtimeAnimatorController) return;
  AnimatorControllerPtr hold = runtimeAnimatorController;  // events point into its clips
  EnsureParams();
  EnsureBound();
  pending_.clear();
  const AnimatorController& c = *hold;
  for (size_t li = 0; li < c.layers.size(); ++li) {
    const AnimatorLayer& layer = c.layers[li];
    LayerRun& run = layers_[li];
    if (run.current.state < 0) continue;
    double prev = Normalized(layer, run.current);
    Advance(layer, run.current, dt);
    // Both sides of a fade advance, so events of the outgoing and the incoming state are both
    // queued.
    if (run.fading) {
      double prevNext = Normalized(layer, run.next);
      Advance(layer, run.next, dt);
      run.fadeElapsed += dt;
      if (run.fadeElapsed >= run.fadeDuration) {
        run.current = run.next;
        run.fading = false;
        // The exit time test below must compare positions in the state that has just become
        // current, not in the one it replaced.
        prev = prevNext;
      } else {
        continue;  // no new transition while cross-fading
      }
    }
    CheckTransitions(layer, run, prev, Normalized(layer, run.current));
  }
  // The pose comes before the events so that handlers see this frame's transforms. A state they
  // start shows from the next step on.
  WritePose();
  FireEvents();
}

void Animator::OnEnable() {
  // As in the engines this mirrors: enabling restarts the state machine from its defaults.
  paramsReady_ = false;
  // Parameter values set while disabled are lost here, so set them after enabling. The bindings
  // are kept, so the defaults remain those of the first bind and not a half-played pose.
  EnsureParams();
  if (Engine* e = Engine::CurrentOrNull()) e->Service<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
  if (Engine* e = Engine::CurrentOrNull())
    if (AnimatorSystem* s = e->FindService<AnimatorSystem>()) s->Remove(this);
}

// ---------------------------------------------------------------- system

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
  // The hook captures this, so the destructor has to remove it before the system goes away.
  hook_ = engine_.AddPhaseHook(EnginePhase::Tweens, [this] { Step(Time::deltaTime()); });
}

AnimatorSystem::~AnimatorSystem() { engine_.RemovePhaseHook(hook_); }

void AnimatorSystem::Add(Animator* a) {
  // A repeated Add is ignored; a second entry would step the animator twice per frame.
  for (const auto& r : animators_)
    if (r.get() == a) return;
  animators_.emplace_back(a);
}

// Empties the slot without erasing it, because an event handler may call this during Step, where
// shifting entries would make the loop skip an animator.
void AnimatorSystem::Remove(Animator* a) {
  for (auto& r : animators_)
    if (r.get() == a) r.Reset();
}

void AnimatorSystem::Step(float dt) {
  // Animators added by events during this step wait for the next frame.
  size_t n = animators_.size();
  // Goes by index because an Add from a handler can reallocate the vector.
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) a->Step(dt);
  }
  // Sweeps out the slots emptied by Remove or by destroyed animators, now that no loop depends on
  // their positions.
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

// Counts live entries, since emptied slots stay in the list until the next sweep.
size_t AnimatorSystem::count() const {
  size_t n = 0;
  for (const auto& r : animators_) n += r ? 1 : 0;
  return n;
}

}  // namespace platform
