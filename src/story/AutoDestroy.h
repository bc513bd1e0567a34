#pragma once
// Removes its object a fixed time after it starts; copies of a template carrying it clean up. A
// copy handed out by the EffectPool goes back to the pool instead, and counts its time again each
// time it is handed out.
#include "platform/core/engine.h"

class AutoDestroy : public platform::ComponentOf<AutoDestroy> {
 public:
  float Time = 2.0f;  // seconds

  void Start() override;
  void OnEnable() override;

 private:
  platform::Routine Expire();
  bool started_ = false;
};
