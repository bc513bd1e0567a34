#pragma once
// The stone golem: crashes down, smashes the hero with one fist, and crumbles when it dies.
#include "story/HeavyMonster.h"

class Stone : public platform::ComponentOf<Stone, HeavyMonster> {
 public:
  float CamDeathShakeDuration = 1.2f;
  float CamDeathShakeStrength = 0.35f;
  int CamDeathShakeRandomness = 90;

  // Clip event: the crumbling at death.
  void DeathShakeCam();

  const platform::OperationTable* Operations() const override;
};
