#pragma once
// What a fight did to the board, counted per engine: bricks broken by balls, by laser beams and by
// bomb blasts, and pickups taken. Read by the balance tool and the headless report.
#include "platform/core/engine.h"

namespace Corvane::Volleyra {

class BrickTally : public platform::EngineService {
 public:
  explicit BrickTally(platform::Engine&) {}
  int byBall = 0;
  int byLaser = 0;
  int byBomb = 0;
  int pickups = 0;

  static BrickTally& Current() { return platform::Engine::Current().Service<BrickTally>(); }
};

}  // namespace Corvane::Volleyra
