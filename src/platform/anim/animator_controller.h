#pragma once
// AnimatorController: the asset an Animator runs. Parameters (float, bool, trigger), layers of
// states that play clips, and transitions with conditions and exit times. Loaded from JSON in
// assets/anim; every mistake found at load names the file and the field.
//
// {
//   "parameters": [{"name": "Atk", "type": "bool"}, {"name": "ReadySpeed", "type": "float", "default": 1}],
//   "layers": [{
//     "name": "Base", "defaultState": "Idle",
//     "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "ReadySpeed"}],
//     "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Atk", "mode": "if"}],
//                      "hasExitTime": false, "exitTime": 0.9, "duration": 0.1, "offset": 0}]
//   }],
//   "clips": [{"name": "Idle", "length": 1, "loop": true,
//              "curves": [{"path": "Body", "property": "position", "ease": "smooth",
//                          "keys": [[0, 0, 0, 0], [0.5, 0, 0.1, 0], [1, 0, 0, 0]]}],
//              "events": [{"time": 0.5, "function": "Step", "int": 1}]}]
// }
// "from": "Any" makes a transition from any state. Condition modes: "if", "ifNot" (bool, trigger),
// "greater", "less" (float, with "value").
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace platform {

class AnimatorControllerPtr;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
  float duration = 0.0f;  // seconds of cross-fade
  float offset = 0.0f;    // normalised start time of the destination
  bool canTransitionToSelf = false;  // only for "Any" transitions
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // null: an empty state one second long
  float speed = 1.0f;
  int speedParameter = -1;  // float parameter multiplying speed
  float length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
  bool loop() const { return clip && clip->loop; }
};

struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // "Any" transitions first, then in file order

  int FindState(std::string_view name) const;
};

// One animated value: a property of the transform found at `path`.
struct AnimBinding {
  std::string path;
  AnimProperty property;
};

class AnimatorController {
 public:
  std::string source;  // file name, for messages
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimationClipPtr> clips;
  std::vector<AnimBinding> bindings;  // every (path, property) some clip animates

  int FindParameter(std::string_view name) const;
  AnimationClipPtr FindClip(std::string_view name) const;

  // Parses JSON text; `source` names the file in errors. Throws AnimationLoadError.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source);
  // Loads a file (path as given, or relative to the assets folder); each file is read once per
  // process and shared, parsed and checked here. Throws AnimationLoadError.
  static AnimatorControllerPtr Load(const std::string& path);
  // The assets folder the game was built with ("<source>/assets").
  static std::string AssetsDir();
};

// A shared controller. Reads like a pointer to it.
class AnimatorControllerPtr {
 public:
  AnimatorControllerPtr() = default;
  AnimatorControllerPtr(std::nullptr_t) {}
  AnimatorControllerPtr(std::shared_ptr<const AnimatorController> parsed);

  const AnimatorController* get() const { return controller_.get(); }
  const AnimatorController& operator*() const { return *get(); }
  const AnimatorController* operator->() const { return get(); }
  explicit operator bool() const { return controller_ != nullptr; }

 private:
  std::shared_ptr<const AnimatorController> controller_;
};

}  // namespace platform
