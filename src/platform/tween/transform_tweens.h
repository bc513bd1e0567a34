#pragma once
// Tweens of a Transform, written as free functions: DOMove(transform(), target, 0.5f).
// Moves take `snapping` (round to whole units) as the familiar API does.
// Every tween is bound to the transform: destroying its object kills the tween without completion.
// A null transform gives an inactive tween.
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace platform {

// How a rotation tween reaches its end angles (Euler degrees).
enum class RotateMode {
  Fast,           // shortest turn on each axis, never more than 180 degrees
  FastBeyond360,  // straight from the current angles to the given ones, full turns included
  WorldAxisAdd,   // the given angles are added to the current rotation about the world axes
  LocalAxisAdd,   // the given angles are added to the current rotation about its own axes
};

Tween DOMove(Transform* t, Vector3 to, float duration, bool snapping = false);
Tween DOMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween DOMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween DOMoveZ(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMove(Transform* t, Vector3 to, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform* t, float to, float duration, bool snapping = false);

Tween DORotate(Transform* t, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween DOScale(Transform* t, float to, float duration);
Tween DOScale(Transform* t, Vector3 to, float duration);
Tween DOScaleX(Transform* t, float to, float duration);
Tween DOScaleY(Transform* t, float to, float duration);
Tween DOScaleZ(Transform* t, float to, float duration);

// Shakes of the local position or scale around the value they start from, where they also end.
// vibrato: direction changes per second; randomness: 0..180 degrees of spread between them;
// fadeOut: the strength falls to zero over the duration. A float strength shakes the position in
// the view plane (x, y) only. Linear ease unless set otherwise.
Tween DOShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);

// Kills every tween bound to the transform; returns how many.
int DOKill(Transform* t, bool complete = false);

}  // namespace platform
