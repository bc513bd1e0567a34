#pragma once
// A small headless board for the game controller's tests: an 8 x 10 world-unit board camera at the
// origin (pitch 1 on 7 columns), walls, floor and bottom line, a launcher with a plain ball
// template, simple brick, super cell and pickup templates, and the screen, skill, story and
// tutorial singletons the controller calls. The log is captured.
#include <string>
#include <vector>

#include "board/AddBall.h"
#include "board/AddCoin.h"
#include "board/Ball.h"
#include "board/Cell.h"
#include "board/DifficultyConfig.h"
#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/GridUp.h"
#include "board/Player.h"
#include "board/X2Damage.h"
#include "engine_fixture.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/SkillHud.h"
#include "skills/SuperCell.h"
#include "skills/Tutorial.h"
#include "story/CameraManager.h"
#include "story/Character.h"
#include "story/DataManager.h"

namespace platform {
class Text;
}

namespace spine {

using Corvane::Volleyra::GameManager;

// UI text labels live in their own file: the UI's text header and the 3D text header cannot yet
// share a translation unit.
void AddLabel(platform::GameObject* go, platform::Ref<platform::Text>& into);
std::string LabelText(const platform::Ref<platform::Text>& label);

struct BoardOptions {
  int brickTemplates = 2;
  std::vector<float> brickWeights = {1, 1};
  std::vector<SuperCellType> superCells = {SuperCellType::HLAZER, SuperCellType::VLAZER, SuperCellType::BOMB};
  std::vector<float> superWeights = {0.2f, 0.2f, 0.2f};
  int continueCost = 50;
};

class SpineTest : public testsupport::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates every object of the board; the controller's start runs at the first frame.
  void BuildBoard(const BoardOptions& options = {});
  // Builds and steps one frame so the controller has started.
  void StartBoard(const BoardOptions& options = {});

  // A brick placed on the board at column x and world height y, carrying `count`.
  Corvane::Volleyra::Cell* PlaceBrick(int x, float worldY, int count);
  // Loads a difficulty row with every pickup and super cell weight set as given.
  void LoadWeights(std::vector<float> bricks, float pickups, float supers, DifficultyLevel row = {});

  // Runs one turn of the controller and waits for the board step to end.
  void RunTurn();

  bool Logged(const std::string& part) const;
  bool ErrorLogged(const std::string& part) const;
  int CountLogged(const std::string& line) const;

  // Calls Awake once the fields are set, as a scene loaded from data does.
  template <class T>
  T* AddConfigured(platform::GameObject* go) {
    bool wasActive = go->activeSelf();
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    pending_.push_back({go, wasActive});
    return c;
  }
  void ActivatePending();

  GameManager* gm = nullptr;
  Corvane::Volleyra::Player* player = nullptr;
  Corvane::Volleyra::UIManager* ui = nullptr;
  SkillHud* skillHud = nullptr;
  Tutorial* tutorial = nullptr;
  Toast* toast = nullptr;
  GameConfig* gameConfig = nullptr;
  Character* hero = nullptr;
  DataManager* data = nullptr;
  CameraManager* cameraManager = nullptr;
  DifficultyConfig* difficulty = nullptr;
  platform::Camera* boardCamera = nullptr;
  platform::GameObject* bottomLine = nullptr;
  platform::BoxCollider2D* floor = nullptr;

  std::vector<std::string> logs;
  std::vector<std::string> errors;

 private:
  struct Pending {
    platform::GameObject* go;
    bool active;
  };
  std::vector<Pending> pending_;
  int sink_ = 0;
};

}  // namespace spine
