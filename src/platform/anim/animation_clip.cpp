/*
 * Evaluates keyframed curves at a given time and finds where a clip's events start from a time;
 * both searches rely on the keys and events being sorted by time.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace platform {

const char* ToString(AnimProperty p) {
  switch (p) {
    case AnimProperty::Position: return "position";
    case AnimProperty::Rotation: return "rotation";
    case AnimProperty::Scale: return "scale";
    case AnimProperty::Active: return "active";
  }
  return "?";
}

Vector3 AnimCurve::Evaluate(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Few keys per curve: a binary search is plenty.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  // The two early returns above guarantee a key on either side of t, so it - 1 is valid.
  const AnimKey& b = *it;
  const AnimKey& a = *(it - 1);
  if (ease == CurveEase::Step || property == AnimProperty::Active) return a.value;
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1.0f;
  // Eases in and out with end points unchanged: u = 0.25 becomes 0.0625 * 2.5 = 0.15625.
  if (ease == CurveEase::Smooth) u = u * u * (3.0f - 2.0f * u);
  return Vector3::LerpUnclamped(a.value, b.value, u);
}

size_t AnimationClip::FirstEventAtOrAfter(float time) const {
  auto it = std::lower_bound(events.begin(), events.end(), time,
                             [](const AnimEvent& e, float v) { return e.time < v; });
  return static_cast<size_t>(it - events.begin());
}

}  // namespace platform
