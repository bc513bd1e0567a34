#pragma once
// An endless back-and-forth of the local scale between A and B (see PingPongShake).
#include "story/PingPongShake.h"

class ScaleShake : public PingPongShake<ScaleShake> {
 public:
  using PingPongShake::PingPongShake;
  static platform::Tween MoveLeg(platform::Transform* t, platform::Vector3 to, float seconds) {
    return platform::DOScale(t, to, seconds);
  }
};
