#pragma once
// Pickup: one more ball for the launcher from the next turn on. Switched off without a reward if
// the board brings it down onto the floor.
#include "platform/core/engine.h"

namespace Corvane::Volleyra {

class AddBall : public platform::ComponentOf<AddBall> {
 public:
  platform::Event<AddBall*> OnCollision;

  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  bool collected_ = false;  // two balls in one step still collect it once
};

}  // namespace Corvane::Volleyra
