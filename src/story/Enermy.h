#pragma once
// The enemy's common core: health, colour index and the two events its behaviour answers.
#include "platform/core/engine.h"

class Enermy : public platform::ComponentOf<Enermy> {
 public:
  platform::Action Attack;  // raised when a turn ends
  platform::Vector3 ErrorPos;  // added to the board's spawn point
  platform::Ref<platform::Transform> ViewPoint;
  platform::Ref<platform::Transform> CenterPoint;
  platform::Action GetHit;  // raised by each landed hero projectile
  int Health = 0;
  int MaxHealth = 0;
  int SetCorlorIndex = 0;
};
