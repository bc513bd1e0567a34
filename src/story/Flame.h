#pragma once
// A torch of a battle set: a flame particle system and a light, dark until a monster lights it.
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

class Flame : public platform::ComponentOf<Flame> {
 public:
  platform::Ref<platform::ParticleSystem> particle;
  platform::Ref<platform::Light> light;

  void Start() override;
  void On();
  void Off();
  bool isLit() const { return lit_; }

 private:
  bool lit_ = false;
};
