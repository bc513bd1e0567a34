#pragma once
// Runs the whole game scene as the main loop does: the bot's turn (if any), then a frame.
#include "game_scene.h"
#include "platform/core/engine.h"

namespace testsupport {

// Frames of `frame` seconds until `seconds` of unscaled time have passed.
inline void RunGame(platform::Engine& engine, volleyra_app::GameScene& game, float seconds, float frame) {
  const double end = engine.time().unscaledTime + seconds;
  while (engine.time().unscaledTime < end) {
    game.BeforeFrame();
    engine.Frame(frame);
  }
}

}  // namespace testsupport
