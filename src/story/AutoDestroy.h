#pragma once
// Removes its object a fixed time after it starts; copies of a template carrying it clean up.
#include "platform/core/engine.h"

class AutoDestroy : public platform::ComponentOf<AutoDestroy> {
 public:
  float Time = 2.0f;  // seconds

  void Start() override;
};
