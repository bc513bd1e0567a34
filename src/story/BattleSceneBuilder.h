#pragma once
// Builds the 3D battle of the scene: the battle camera (perspective, the top band of the portrait
// frame) with its director, the sun and the sky, the hero, the level data component with the five
// monster templates and one battle set per colour theme (each made when a level first needs it:
// DataManager::RosterEntry, BattleSet), all registered in their singletons. Needs no GL. Throws LevelDataError or AnimationLoadError (naming file and field) on bad designer data.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "story/CameraManager.h"
#include "story/Character.h"
#include "story/DataManager.h"
#include "story/LevelData.h"

struct BattleSceneOptions {
  std::string levelsPath;  // empty: assets/config/levels.json
  // The board camera the director publishes for layout and input; null keeps what is published.
  platform::Camera* boardCamera = nullptr;
  // Where the battle camera draws: the band above the board.
  platform::Rect viewport{0.0f, 0.68f, 1.0f, 0.32f};
  // The arena's centre in the world, far from the board.
  platform::Vector3 origin{0.0f, 100.0f, 100.0f};
};

struct BattleScene {
  LevelData levels;
  platform::Ref<platform::Camera> camera;
  platform::Ref<CameraManager> director;
  platform::Ref<platform::Light> sun;
  platform::Ref<Character> hero;
  platform::Ref<DataManager> data;
  // Where the board places the monster of a fight (GameManager.SpawEnermyPos).
  platform::Ref<platform::Transform> enemySpawnPoint;
};

// Builds the battle in the current engine. When the board controller already exists its spawn
// point is set here; otherwise call ConnectBattleToBoard once the board is built.
BattleScene BuildBattleScene(const BattleSceneOptions& options = {});

namespace Corvane::Volleyra {
class GameManager;
}
// The board's spawn step places the monster at the battle's spawn point.
void ConnectBattleToBoard(const BattleScene& battle, Corvane::Volleyra::GameManager& board);
