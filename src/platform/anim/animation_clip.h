#pragma once
// AnimationClip: keyframed curves on child transforms (found by path from the animated object) plus
// events at fixed times that call named operations of the animated object's components.
// Clips are immutable assets shared by every Animator that plays them.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/operations.h"

namespace platform {

// Raised while loading animation assets; the message names the file and the field.
class AnimationLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AnimProperty { Position, Rotation, Scale, Active };
enum class CurveEase { Linear, Smooth, Step };

struct AnimKey {
  float time = 0;
  Vector3 value;  // Active: x is 0 or 1
};

struct AnimCurve {
  std::string path;  // "" is the animated object itself; "Body/Neck" a descendant
  AnimProperty property = AnimProperty::Position;
  CurveEase ease = CurveEase::Linear;
  std::vector<AnimKey> keys;  // sorted by time, at least one
  int binding = -1;           // index into the controller's binding table

  Vector3 Evaluate(float t) const;
};

struct AnimEvent {
  float time = 0;
  std::string function;
  OperationArg arg;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;  // sorted by time

  // The first event at or after `time`, as an index (events.size() when none).
  size_t FirstEventAtOrAfter(float time) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

const char* ToString(AnimProperty p);

}  // namespace platform
