#pragma once
// Pickup: the whole board goes up a row and the next new line is skipped.
#include "platform/core/engine.h"

namespace Corvane::Volleyra {

class GridUp : public platform::ComponentOf<GridUp> {
 public:
  platform::Event<GridUp*> OnCollision;

  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  bool collected_ = false;
};

}  // namespace Corvane::Volleyra
