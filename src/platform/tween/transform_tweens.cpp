/*
 * Turns moves, turns, scalings and shakes of a transform into tween data that the runner steps.
 * The public functions pick a getter and a setter, and the shared templates store them with the
 * goal in a state block that lives inside the tween's data. A startup action reads the starting
 * value once, on the first step after the delay, and an apply action then writes a value worked
 * out from that start and the eased progress. Because steps don't build on one another, a yoyo can
 * run backwards and a kill with completion can jump straight to the end.
 */
#include "platform/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/recycling_pool.h"
#include "platform/device/random.h"

namespace platform {
namespace {

using detail::TweenData;

// A tween of one value of a transform, read at start and written every step.
float Snap(float v) { return std::round(v); }
// Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// `Get` and `Set` are lambdas without captures, made where they are called.
template <class T, class Get, class Set>
Tween TransformTween(Transform* t, T to, float duration, Get, Set, bool snapping = false) {
  // An empty handle: its setters and Kill do nothing, so callers can chain on it without a check.
  if (!t) return {};
  struct State {
    Ref<Transform> ref;
    T start{};
    T to{};
    bool snapping = false;
  };
  // The state is placed in the tween's own data, so the raw pointer captured below is good for as
  // long as the tween's data exists.
  auto d = detail::NewTweenData();
  State* s = detail::NewState<State>(*d);
  s->ref = t;
  s->to = to;
  s->snapping = snapping;
  // Read at startup rather than at creation, so a delayed tween sets off from wherever the
  // transform is when the delay ends.
  d->startup = [s] {
    if (Transform* tr = s->ref.get()) s->start = Get{}(*tr);
  };
  d->apply = [s](float p) {
    Transform* tr = s->ref.get();
    if (!tr) return;
    // Unclamped because Back and Elastic eases take p outside 0..1; clamping would cut off their
    // overshoot.
    const T v = detail::LerpUnclamped(s->start, s->to, p);
    // Only the written value is rounded. The start stays exact, so rounding does not build up from
    // step to step.
    Set{}(*tr, s->snapping ? Snap(v) : v);
  };
  d->duration = duration;
  // The flag tells a tween whose target was destroyed, which must die, from one that was given no
  // target. The target is also what a kill by transform matches.
  d->hasTarget = true;
  d->target = t;
  return detail::Start(std::move(d));
}

// The single-axis tweens read the current vector on each step and replace one component, so tweens
// of different axes can run together on one transform.
Vector3 WithX(Vector3 v, float x) { return {x, v.y, v.z}; }
Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }
Vector3 WithZ(Vector3 v, float z) { return {v.x, v.y, z}; }

// Shortest signed turn for an angle difference, in (-180, 180].
float ShortestTurn(float delta) {
  // fmod keeps the sign of its input, leaving a value between -360 and 360, so one correction is
  // enough: 340 becomes -20, and -180 becomes 180.
  delta = std::fmod(delta, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta <= -180.0f) delta += 360.0f;
  return delta;
}

// The two Fast modes interpolate Euler angles from startEuler; the two add modes keep
// startRotation as a quaternion and compose a growing turn with it.
template <class Get, class Set>
Tween RotateTween(Transform* t, Vector3 eulerTo, float duration, RotateMode mode, Get, Set) {
  if (!t) return {};
  struct State {
    Ref<Transform> ref;
    Quaternion startRotation;
    Vector3 startEuler;
    Vector3 change;
    Vector3 eulerTo;
    RotateMode mode = RotateMode::Fast;
  };
  auto d = detail::NewTweenData();
  State* s = detail::NewState<State>(*d);
  s->ref = t;
  s->eulerTo = eulerTo;
  s->mode = mode;
  d->startup = [s] {
    Transform* tr = s->ref.get();
    if (!tr) return;
    s->startRotation = Get{}(*tr);
    s->startEuler = s->startRotation.eulerAngles();
    switch (s->mode) {
      case RotateMode::Fast: {
        // From 350 to 10 degrees the difference is -340, which becomes +20, so the angle runs 350
        // to 370 instead of turning back almost a full circle.
        const Vector3 c = s->eulerTo - s->startEuler;
        s->change = {ShortestTurn(c.x), ShortestTurn(c.y), ShortestTurn(c.z)};
        break;
      }
      case RotateMode::FastBeyond360:
        // The difference is kept whole: 0 to 720 makes two full turns, and 350 to 10 goes back
        // through 340 degrees.
        s->change = s->eulerTo - s->startEuler;
        break;
      case RotateMode::WorldAxisAdd:
      case RotateMode::LocalAxisAdd:
        s->change = s->eulerTo;
        break;
    }
  };
  d->apply = [s](float p) {
    Transform* tr = s->ref.get();
    if (!tr) return;
    switch (s->mode) {
      case RotateMode::Fast:
      case RotateMode::FastBeyond360:
        Set{}(*tr, Quaternion::Euler(s->startEuler + s->change * p));
        break;
      case RotateMode::WorldAxisAdd:
        // Multiplying on the left turns about the outer axes: the world's for DORotate, the
        // parent's for DOLocalRotate, which reads and writes the local rotation.
        Set{}(*tr, Quaternion::Euler(s->change * p) * s->startRotation);
        break;
      case RotateMode::LocalAxisAdd:
        // Multiplying on the right applies the turn first, in the transform's own starting frame.
        Set{}(*tr, s->startRotation * Quaternion::Euler(s->change * p));
        break;
    }
  };
  d->duration = duration;
  d->hasTarget = true;
  d->target = t;
  return detail::Start(std::move(d));
}

// The offsets a shake passes through: points[i] is reached at time ends[i] (0..1); the path starts
// and ends at zero. Its lists come from the recycled blocks, as the tween's own data does: the
// camera shakes on every hit, and a steady fight takes nothing from the heap for it.
struct ShakePath {
  // Same length as ends, which must stay in ascending order for the binary search in At.
  std::vector<Vector3, recycling::Allocator<Vector3>> points;
  std::vector<float, recycling::Allocator<float>> ends;

  Vector3 At(float p) const {
    if (points.empty()) return {};
    // An overshooting ease holds at an end of the path instead of leaving it.
    p = std::clamp(p, 0.0f, 1.0f);
    // Finds the first leg ending at or after p. With ends {1/3, 1} and p = 0.5, that is leg 1, a
    // quarter of the way along, so the result is three quarters of points[0] on its way to zero.
    size_t k = static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), p) - ends.begin());
    if (k >= points.size()) return points.back();
    const float t0 = k == 0 ? 0.0f : ends[k - 1];
    const Vector3 from = k == 0 ? Vector3{} : points[k - 1];
    const float span = ends[k] - t0;
    // A leg without length counts as finished, which avoids dividing by zero.
    const float local = span > 0.0f ? (p - t0) / span : 1.0f;
    return Vector3::LerpUnclamped(from, points[k], local);
  }
};

// Shortens v to the given length and keeps its direction; shorter vectors pass unchanged.
Vector3 ClampMagnitude(Vector3 v, float max) {
  const float m = v.magnitude();
  return m > max && m > 0.0f ? v * (max / m) : v;
}

ShakePath BuildShake(float duration, Vector3 strength, bool vectorStrength, int vibrato, float randomness,
                     bool fadeOut, bool planar) {
  ShakePath path;
  // At least two legs, one to swing out and one to return. The product is truncated: vibrato 10
  // over 0.5 seconds gives 5 legs.
  const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  path.points.reserve(static_cast<size_t>(n));
  path.ends.reserve(static_cast<size_t>(n));
  // Legs lengthen as the shake fades, so it settles rather than stopping dead.
  auto length = [&](int i) { return fadeOut ? static_cast<float>(i + 1) / static_cast<float>(n) : 1.0f; };
  // Dividing by the sum makes the legs fill 0..1. Five fading legs have lengths 0.2 to 1.0 and sum
  // 3, so they end at about 0.07, 0.2, 0.4, 0.67 and 1.
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) sum += length(i);
  float acc = 0.0f;
  for (int i = 0; i < n; ++i) {
    acc += length(i) / sum;
    // The last end is set to exactly 1, since the running sum may miss it by a rounding error and
    // leave p = 1 beyond the last leg.
    path.ends.push_back(i == n - 1 ? 1.0f : acc);
  }
  // A vector strength swings with its full length and is then limited per axis: (3, 4, 0) swings 5
  // but stays within 3 and 4.
  float magnitude = vectorStrength ? strength.magnitude() : strength.x;
  const float decay = magnitude / static_cast<float>(n);
  Vector3 limit = vectorStrength ? strength : Vector3{strength.x, strength.x, strength.x};
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < n; ++i) {
    if (i == n - 1) {
      // The last leg returns to zero, so the shake ends on the value it started from.
      path.points.push_back({});
      break;
    }
    // Each leg swings roughly back the way it came, spread by the randomness.
    if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
    const float rad = angle * Mathf::Deg2Rad;
    Vector3 to{std::cos(rad) * magnitude, std::sin(rad) * magnitude, 0.0f};
    // Tilting the swing about the up axis moves part of x into z; planar shakes skip this and keep
    // z at zero.
    if (!planar) to = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Vector3::up()) * to;
    // The absolute values keep each lower bound below its upper one when a strength is negative.
    // An axis with zero strength does not move.
    to = {std::clamp(to.x, -std::fabs(limit.x), std::fabs(limit.x)),
          std::clamp(to.y, -std::fabs(limit.y), std::fabs(limit.y)),
          std::clamp(to.z, -std::fabs(limit.z), std::fabs(limit.z))};
    path.points.push_back(to);
    if (fadeOut) {
      // With strength 1 and five legs, the swings are 1, 0.8, 0.6 and 0.4 before the return. The
      // per-axis limit shrinks too, so (3, 4, 0) becomes (2.4, 3.2, 0) after the first.
      magnitude = std::max(0.0f, magnitude - decay);
      limit = ClampMagnitude(limit, magnitude);
    }
  }
  return path;
}

template <class Get, class Set>
Tween ShakeTween(Transform* t, float duration, Vector3 strength, bool vectorStrength, int vibrato,
                 float randomness, bool snapping, bool fadeOut, bool planar, Get, Set) {
  if (!t) return {};
  // Everything the actions need lives in the tween's own state, so each captures one pointer
  // and fits in place: a shake on every hit takes nothing from the heap.
  struct State {
    Ref<Transform> ref;
    Vector3 start, strength;
    ShakePath path;
    float duration = 0, randomness = 0;
    int vibrato = 0;
    bool vectorStrength = false, snapping = false, fadeOut = false, planar = false;
  };
  auto d = detail::NewTweenData();
  State* s = detail::NewState<State>(*d);
  s->ref = t;
  s->strength = strength;
  s->duration = duration;
  s->randomness = std::clamp(randomness, 0.0f, 180.0f);
  s->vibrato = vibrato;
  s->vectorStrength = vectorStrength;
  s->snapping = snapping;
  s->fadeOut = fadeOut;
  s->planar = planar;
  d->startup = [s] {
    Transform* tr = s->ref.get();
    if (!tr) return;
    s->start = Get{}(*tr);
    // Built once per tween, so the random draws happen at startup and looping repeats the same
    // path.
    s->path = BuildShake(s->duration, s->strength, s->vectorStrength, s->vibrato, s->randomness, s->fadeOut,
                         s->planar);
  };
  d->apply = [s](float p) {
    Transform* tr = s->ref.get();
    if (!tr) return;
    // The offset is added to the stored start, so other changes to this value during the shake are
    // overwritten by the next step.
    Vector3 v = s->start + s->path.At(p);
    if (s->snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    Set{}(*tr, v);
  };
  d->duration = duration;
  // The path already carries its own fade in leg lengths and swing sizes, so time runs through it
  // evenly.
  d->ease = Ease::Linear;
  d->hasTarget = true;
  d->target = t;
  return detail::Start(std::move(d));
}

// The templates rebuild these from their type alone with Get{} and Set{}, which works only while
// the lambdas capture nothing.
auto GetPos = [](Transform& t) { return t.position(); };
auto SetPos = [](Transform& t, Vector3 v) { t.SetPosition(v); };
auto GetLocal = [](Transform& t) { return t.localPosition(); };
auto SetLocal = [](Transform& t, Vector3 v) { t.SetLocalPosition(v); };
auto GetScale = [](Transform& t) { return t.localScale(); };
auto SetScale = [](Transform& t, Vector3 v) { t.SetLocalScale(v); };

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float duration, bool snapping) {
  return TransformTween(t, to, duration, GetPos, SetPos, snapping);
}
// Only x is read, interpolated and snapped; y and z are written back as they stand at that step.
Tween DOMoveX(Transform* t, float to, float duration, bool snapping) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.position().x; },
      [](Transform& tr, float v) { tr.SetPosition(WithX(tr.position(), v)); }, snapping);
}
Tween DOMoveY(Transform* t, float to, float duration, bool snapping) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.position().y; },
      [](Transform& tr, float v) { tr.SetPosition(WithY(tr.position(), v)); }, snapping);
}
Tween DOMoveZ(Transform* t, float to, float duration, bool snapping) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.position().z; },
      [](Transform& tr, float v) { tr.SetPosition(WithZ(tr.position(), v)); }, snapping);
}
Tween DOLocalMove(Transform* t, Vector3 to, float duration, bool snapping) {
  return TransformTween(t, to, duration, GetLocal, SetLocal, snapping);
}
Tween DOLocalMoveX(Transform* t, float to, float duration, bool snapping) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.localPosition().x; },
      [](Transform& tr, float v) { tr.SetLocalPosition(WithX(tr.localPosition(), v)); }, snapping);
}
Tween DOLocalMoveY(Transform* t, float to, float duration, bool snapping) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.localPosition().y; },
      [](Transform& tr, float v) { tr.SetLocalPosition(WithY(tr.localPosition(), v)); }, snapping);
}
Tween DOLocalMoveZ(Transform* t, float to, float duration, bool snapping) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.localPosition().z; },
      [](Transform& tr, float v) { tr.SetLocalPosition(WithZ(tr.localPosition(), v)); }, snapping);
}

Tween DORotate(Transform* t, Vector3 eulerTo, float duration, RotateMode mode) {
  return RotateTween(
      t, eulerTo, duration, mode, [](Transform& tr) { return tr.rotation(); },
      [](Transform& tr, Quaternion q) { tr.SetRotation(q); });
}
Tween DOLocalRotate(Transform* t, Vector3 eulerTo, float duration, RotateMode mode) {
  return RotateTween(
      t, eulerTo, duration, mode, [](Transform& tr) { return tr.localRotation(); },
      [](Transform& tr, Quaternion q) { tr.SetLocalRotation(q); });
}

// One factor for all three axes, so the scale they had before need not be uniform but the final
// one is.
Tween DOScale(Transform* t, float to, float duration) { return DOScale(t, Vector3{to, to, to}, duration); }
Tween DOScale(Transform* t, Vector3 to, float duration) {
  return TransformTween(t, to, duration, GetScale, SetScale);
}
Tween DOScaleX(Transform* t, float to, float duration) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.localScale().x; },
      [](Transform& tr, float v) { tr.SetLocalScale(WithX(tr.localScale(), v)); });
}
Tween DOScaleY(Transform* t, float to, float duration) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.localScale().y; },
      [](Transform& tr, float v) { tr.SetLocalScale(WithY(tr.localScale(), v)); });
}
Tween DOScaleZ(Transform* t, float to, float duration) {
  return TransformTween(
      t, to, duration, [](Transform& tr) { return tr.localScale().z; },
      [](Transform& tr, float v) { tr.SetLocalScale(WithZ(tr.localScale(), v)); });
}

// The repeated strength is read through x alone as the swing's size, and the planar flag keeps the
// shake in x and y.
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  return ShakeTween(t, duration, Vector3{strength, strength, strength}, false, vibrato, randomness, snapping,
                    fadeOut, true, GetLocal, SetLocal);
}
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  return ShakeTween(t, duration, strength, true, vibrato, randomness, snapping, fadeOut, false, GetLocal,
                    SetLocal);
}
// Not planar, unlike the position shake with a float strength, so z can change as well.
Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
  return ShakeTween(t, duration, Vector3{strength, strength, strength}, false, vibrato, randomness, false,
                    fadeOut, false, GetScale, SetScale);
}
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
  return ShakeTween(t, duration, strength, true, vibrato, randomness, false, fadeOut, false, GetScale,
                    SetScale);
}

// With complete set, each tween is first put at its final value and its completion action runs;
// one still waiting on its delay reads its start first. A null transform gives 0.
int DOKill(Transform* t, bool complete) { return Tweens::Kill(t, complete); }

}  // namespace platform
