#pragma once
// An endless back-and-forth of the rotation (Euler angles, shortest turn) between A and B (see
// PingPongShake).
#include "story/PingPongShake.h"

class RotationShake : public PingPongShake<RotationShake> {
 public:
  using PingPongShake::PingPongShake;
  static platform::Tween MoveLeg(platform::Transform* t, platform::Vector3 to, float seconds) {
    return platform::DORotate(t, to, seconds, platform::RotateMode::Fast);
  }
};
