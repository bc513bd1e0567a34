#pragma once
// The elemental's projectile: grows at the monster's holding point, is thrown at the hero, and
// bursts on arrival. It removes itself 7 seconds after it was made, landed or not.
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

class Character;
class Enermy;

class ElementBullet : public platform::ComponentOf<ElementBullet> {
 public:
  float speed = 9.0f;
  platform::Ref<Character> Target;
  // Pooled: every throw copies the template.
  std::vector<platform::Ref<platform::GameObject>, platform::recycling::Allocator<platform::Ref<platform::GameObject>>> ImpactEff;
  float CamShakeDuration = 0.4f, CamShakeStrength = 0.3f, CamShakeRandomness = 90.0f;
  int CamShakeVibra = 25;
  platform::Ref<platform::ParticleSystemRenderer> Ball;
  platform::Ref<platform::ParticleSystemRenderer> Particle;
  platform::Ref<platform::ParticleSystemRenderer> Rock;
  platform::Ref<platform::ParticleSystem> Beam;
  platform::Ref<platform::ParticleSystem> Circle;
  platform::Ref<platform::Light> pLight;
  platform::Ref<Enermy> owner;
  std::vector<platform::Color, platform::recycling::Allocator<platform::Color>> colors;
  platform::Vector3 ImpRotation;
  int ColorInd = 0;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void ChangeColor(int colorInd);

  bool isLanded() const { return landed_; }

 private:
  bool landed_ = false;  // several physics steps can run before the end-of-frame removal
};
