#pragma once
// Animator: runs an AnimatorController on its object. Each frame (after Update, with the scaled
// frame time) every layer advances its state, takes the first transition whose conditions hold
// (triggers used by it are consumed), writes the clip curves into the bound child transforms and
// then fires the clip events passed in this step, once per pass, on the components of this object.
// Properties a clip does not animate return to the values they had when the Animator bound them.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"

namespace platform {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // grows past 1 as a looping state repeats or a clip holds its end
  float length = 0;          // seconds
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public ComponentOf<Animator> {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerPtr controller) : runtimeAnimatorController(std::move(controller)) {}
  Animator(const Animator& o);

  AnimatorControllerPtr runtimeAnimatorController;
  float speed = 1.0f;

  // Parameters. A missing name is logged and ignored; bool and trigger parameters accept both
  // SetBool and SetTrigger (a trigger is a bool that a transition clears when it uses it).
  void SetFloat(std::string_view name, float value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Switches a layer to a state at once (no cross-fade). normalizedTime 0 is the start; the default
  // (-infinity) starts from 0 unless the state is already playing, which then keeps its time.
  void Play(std::string_view state, int layer = 0, float normalizedTime = -std::numeric_limits<float>::infinity());
  // A cross-fade of `seconds` into a state.
  void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int layerCount() const;

  // Advances by `dt` seconds now (the animation system does this every frame).
  void Step(float dt);
  // Rebinds curves to the child transforms (after the hierarchy changed) and restarts every layer.
  void Rebind();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct StatePlay {
    int state = -1;
    double time = 0;  // seconds since the state started (times its speed), unwrapped
  };
  struct LayerRun {
    StatePlay current;
    StatePlay next;        // destination while cross-fading
    bool fading = false;
    float fadeDuration = 0;
    float fadeElapsed = 0;
  };
  struct Value {
    Vector3 v;
    Quaternion q;
  };
  struct PendingEvent {
    const AnimEvent* event;
  };

  void EnsureParams();
  void EnsureBound();
  float StateSpeed(const AnimatorState& s) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void StartState(const AnimatorLayer& layer, LayerRun& run, int state, float normalizedTime, float fade);
  void Advance(const AnimatorLayer& layer, StatePlay& play, double dt);
  void CheckTransitions(const AnimatorLayer& layer, LayerRun& run, double prevNorm, double curNorm);
  double Normalized(const AnimatorLayer& layer, const StatePlay& play) const;
  void Sample(const AnimatorState& s, double time, std::vector<Value>& out, std::vector<char>& touched);
  void WritePose();
  void FireEvents();
  int ParamIndex(std::string_view name, const char* what) const;

  bool paramsReady_ = false;
  bool boundReady_ = false;
  std::vector<float> floats_;  // per parameter
  std::vector<char> bools_;    // per parameter (bools and triggers)
  std::vector<LayerRun> layers_;
  std::vector<Ref<Transform>> bound_;
  std::vector<Value> defaults_;
  std::vector<Value> pose_;
  std::vector<char> touched_;
  std::vector<Value> scratchA_, scratchB_;
  std::vector<char> touchedA_, touchedB_;
  // The last angles each rotation binding was sampled at, and their quaternion: a bone that
  // holds still between keys costs no trigonometry.
  struct Turn {
    Vector3 euler;
    Quaternion q;
    bool known = false;
  };
  std::vector<Turn> turns_;
  std::vector<PendingEvent> pending_;
  std::vector<PendingEvent> firingEvents_;
  std::vector<Ref<Component>> receivers_;
  bool firing_ = false;
};

// Steps every enabled Animator of an engine once per frame, in the Tweens phase (after Update and
// the scheduled work, before LateUpdate).
class AnimatorSystem : public EngineService {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;
  void Add(Animator* a);
  void Remove(Animator* a);
  void Step(float dt);
  size_t count() const;

 private:
  Engine& engine_;
  int hook_ = 0;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace platform
