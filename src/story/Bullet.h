#pragma once
// The hero's projectile: flies straight at the enemy's centre point, re-aiming every frame, and
// lands once, closer than one unit: impact effect, camera shake, one hit on the enemy.
#include "platform/core/engine.h"
#include "story/Enermy.h"

class Bullet : public platform::ComponentOf<Bullet> {
 public:
  float speed = 14.0f;
  platform::Ref<Enermy> Target;
  platform::Ref<platform::GameObject> ImpactEff;
  float CamShakeDuration = 0.15f;
  float CamShakeStrength = 0.05f;
  float CamShakeRandomness = 90.0f;
  int CamShakeVibra = 20;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  bool isLanded() const { return isDone; }
  // How long a landed shot's copy is kept so that its trails can fade.
  static constexpr float kTrailSeconds = 7.0f;

 private:
  void Vanish();
  void Land();
  bool isDone = false;
};
