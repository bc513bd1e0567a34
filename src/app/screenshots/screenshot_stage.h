#pragma once
// Scenes arranged for the picture set of scripts/screenshots: a board six turns into a fight with
// every kind of piece on it, a brick breaking, a laser firing. Plain story levels and screens need
// no stage: --level and --screen reach them.
#include <string>

#include "game_scene.h"
#include "platform/core/engine.h"

namespace volleyra_app {

bool IsScreenshotStage(const std::string& name);
std::string ScreenshotStageNames();
// Plays the fight into `stage`; false (with `error`) when the fight ends before it is reached.
bool PlayScreenshotStage(platform::Engine& engine, GameScene& game, const std::string& stage, std::string& error);

}  // namespace volleyra_app
