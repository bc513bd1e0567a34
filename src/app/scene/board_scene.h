#pragma once
// Builds the board half of the scene: the board camera, walls and floor with the visible bottom
// line, the launcher with its label and aiming dots, and the templates of the ball, the five brick
// shapes, the three super cells and the four pickups, wired to the board controller, the launcher
// and the input reader with the designer's values from assets/config. Needs no GL: headless runs
// and tests build the same objects the game draws.
#include <string>
#include <vector>

#include "board/AddBall.h"
#include "board/AddCoin.h"
#include "board/Ball.h"
#include "board/Cell.h"
#include "board/CellType.h"
#include "board/GameManager.h"
#include "board/GridUp.h"
#include "board/InputManager.h"
#include "board/Player.h"
#include "board/X2Damage.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "app/scene/BoardEffects.h"
#include "skills/SuperCell.h"

namespace volleyra_app {

// Physics and drawing layers of the board.
struct BoardLayers {
  static constexpr int Ball = 8;
  static constexpr int Wall = 9;
  static constexpr int Floor = 10;
  static constexpr int Brick = 11;   // bricks and super cells
  static constexpr int Pickup = 12;
  static constexpr int BoardView = 13;  // drawn only: labels, dots, lines, backdrop
  // Laser beams and blast areas. Bricks and super cells make contacts with this layer only, so a
  // clearing area must sit on it (on a child of the super cell) to reach them.
  static constexpr int VFX = 14;
  // What the board camera draws.
  static uint32_t CameraMask();
  // What a ball's look-ahead ray can meet.
  static uint32_t BallRayMask();
};

// Looks and tuning of the board's templates, modelled for a pitch of one world unit. templates.json
// in the config folder overrides these (see scene/board_templates.h).
struct BoardTemplateSettings {
  float ballDiameter = 0.26f;
  // Below 0.125 (the floor lies 0.125 pitches under the launcher line), so a resting ball never
  // touches the floor's trigger.
  float ballColliderRadius = 0.1f;
  float ballStuckSeconds = 15.0f;
  float launcherOffsetRotation = 10.0f;
  float numberOfDots = 10.0f;
  int coinsPerPickup = 5;
  float coinRotateDuration = 0.6f;
  platform::Color ballColor{0.96f, 0.97f, 1.0f, 1};
  platform::Color ballX2Color{1.0f, 0.55f, 0.15f, 1};
  platform::Color ballX2Emission{1.0f, 0.35f, 0.05f, 1};
  platform::Color launcherColor{0.85f, 0.92f, 1.0f, 1};
  platform::Color launcherEmission{0.1f, 0.2f, 0.35f, 1};
  platform::Color backdropColor{0.07f, 0.08f, 0.13f, 1};
  platform::Color boardColor{0.11f, 0.12f, 0.19f, 1};
  BoardEffectSettings effects;
};

struct BoardSceneOptions {
  std::string configDir;  // empty: the game's assets/config
  // Where the board camera draws (normalised), and how wide the board's view is in world units.
  platform::Rect viewport{0.0f, 0.0f, 1.0f, 0.68f};
  float viewWidth = 9.0f;
  // The camera's place in the world; the board is built around it.
  platform::Vector3 cameraPosition{0.0f, 0.0f, -10.0f};
  BoardTemplateSettings templates;
};

struct BoardScene {
  platform::Ref<platform::Camera> camera;
  platform::Ref<BoardEffects> effects;
  platform::Ref<Corvane::Volleyra::GameManager> gameManager;
  platform::Ref<Corvane::Volleyra::Player> player;
  platform::Ref<Corvane::Volleyra::InputManager> input;
  platform::Ref<platform::GameObject> bottomWallLine;
  platform::Ref<platform::BoxCollider2D> leftWall, rightWall, topWall, bottomWall;
  platform::Ref<platform::AudioSource> boardAudio;

  platform::Ref<Corvane::Volleyra::Ball> ballTemplate;
  platform::Ref<platform::GameObject> dotTemplate;
  std::vector<platform::Ref<Corvane::Volleyra::Cell>> brickTemplates;  // in CellType order
  std::vector<platform::Ref<SuperCell>> superCellTemplates;            // in SuperCellType order
  platform::Ref<Corvane::Volleyra::AddBall> addBallTemplate;
  platform::Ref<Corvane::Volleyra::AddCoin> addCoinTemplate;
  platform::Ref<Corvane::Volleyra::X2Damage> x2DamageTemplate;
  platform::Ref<Corvane::Volleyra::GridUp> gridUpTemplate;
};

// Sets the board's layer names and which layers make contacts, in the current engine.
void SetUpBoardLayers();

// Builds the board in the current engine. The board controller starts (lays out the grid, places
// the walls, sets up the launcher) at the next frame. Throws BoardDataError on bad designer data.
// The board camera is published as CameraManager::CalculateCam unless the camera director already
// publishes one; a director built later should be given `camera` as its board camera.
BoardScene BuildBoardScene(const BoardSceneOptions& options = {});

}  // namespace volleyra_app
