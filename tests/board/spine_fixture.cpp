/*
 * Builds a small board entirely in code, so that controller tests run without a scene or shipped
 * data. Objects are created and wired first, then switched on together by ActivatePending, and
 * StartBoard adds one frame on top. Tests then steer the shared gm, player and difficulty objects
 * through PlaceBrick, LoadWeights and RunTurn, and check what was logged in the logs and errors
 * lists that SetUp's sink fills.
 */
#include "spine_fixture.h"

#include <algorithm>

#include "board/Constants.h"
#include "platform/core/log.h"
#include "platform/device/random.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace spine {

using namespace Corvane::Volleyra;
using platform::GameObject;
using platform::Vector3;

void SpineTest::SetUp() {
  EngineTest::SetUp();
  // A fixed seed makes the random draws repeat from run to run; changing it changes which items
  // the lines hold.
  platform::Random::InitState(20261222);
  platform::Screen::SetLogicalSize(720, 1280);
  platform::Debug::SetEchoToStderr(false);
  platform::Debug::SetLevel(platform::LogLevel::Debug);  // the per-line lines too
  sink_ = platform::Debug::AddSink([this](bool isError, std::string_view line) {
    (isError ? errors : logs).emplace_back(line);
  });
}

// The sink goes first because its lambda holds this fixture's pointer and must not outlive it.
// Level and echo are global to Debug, so they are put back for the next test.
void SpineTest::TearDown() {
  platform::Debug::RemoveSink(sink_);
  platform::Debug::SetLevel(platform::LogLevel::Normal);
  platform::Debug::SetEchoToStderr(true);
  EngineTest::TearDown();
}

// Gives each queued object its recorded active state in queue order, then empties the queue, so a
// second call does nothing.
void SpineTest::ActivatePending() {
  for (const Pending& p : pending_) p.go->SetActive(p.active);
  pending_.clear();
}

void SpineTest::BuildBoard(const BoardOptions& o) {
  // Configuration first, as in the game: it grants the first-run stock and names the language.
  gameConfig = AddConfigured<GameConfig>(Make("GameConfig"));
  gameConfig->continueCost = o.continueCost;

  // The board camera: 720 x 900 pixels of the portrait frame, 10 units high, so 8 units wide.
  GameObject* camGo = Make("BoardCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  boardCamera = camGo->AddComponent<platform::Camera>();
  boardCamera->orthographic = true;
  // This is half the height: 5 units either side of the centre make 10. At 900 / 10 = 90 pixels a
  // unit, 720 pixels span 8 units.
  boardCamera->orthographicSize = 5;
  boardCamera->rect = {0, 0, 1, 900.0f / 1280.0f};
  cameraManager = AddConfigured<CameraManager>(Make("CameraDirector"));
  cameraManager->_CalculateCam = boardCamera;

  hero = AddConfigured<Character>(Make("Hero"));
  data = AddConfigured<DataManager>(Make("Data"));
  tutorial = AddConfigured<Tutorial>(Make("Tutorial"));
  toast = AddConfigured<Toast>(Make("Toast"));

  // Screens with the panels and labels the controller touches.
  GameObject* canvas = Make("Canvas");
  ui = AddConfigured<UIManager>(canvas);
  ui->hud = Make("HUD", canvas->transform())->AddComponent<platform::RectTransform>();
  ui->gameOver = Make("GameOver", canvas->transform())->AddComponent<platform::RectTransform>();
  ui->titlecard = Make("Titlecard", canvas->transform())->AddComponent<platform::RectTransform>();
  ui->win = Make("Win", canvas->transform())->AddComponent<platform::RectTransform>();
  ui->reward = Make("Reward", canvas->transform())->AddComponent<platform::RectTransform>();
  AddLabel(Make("HudCoin", canvas->transform()), ui->hudCoin);
  AddLabel(Make("HudScore", canvas->transform()), ui->hudCurrentScore);
  // Only the title card shows at launch.
  for (auto* panel : {ui->hud.get(), ui->gameOver.get(), ui->win.get(), ui->reward.get()})
    panel->gameObject()->SetActive(false);
  GameObject* bar = Make("SkillBar", canvas->transform());
  skillHud = bar->AddComponent<SkillHud>();
  skillHud->X2btn = Make("X2Btn", bar->transform())->AddComponent<platform::Button>();
  skillHud->HLazerBtn = Make("HLazerBtn", bar->transform())->AddComponent<platform::Button>();
  skillHud->VLazerBtn = Make("VLazerBtn", bar->transform())->AddComponent<platform::Button>();
  skillHud->BombBtn = Make("BombBtn", bar->transform())->AddComponent<platform::Button>();
  ui->SkillHud = skillHud;

  // Launcher with a plain ball.
  GameObject* ballTemplate = scene().CreateTemplate("Ball");
  ballTemplate->SetTag(Constants::BALL_TAG);
  Ball* ball = ballTemplate->AddComponent<Ball>();
  GameObject* launcherGo = Make("Launcher");
  player = AddConfigured<Player>(launcherGo);
  // Only the ball template is supplied; the other four parts stay null in these tests.
  player->Wire(ball, nullptr, nullptr, nullptr, nullptr);

  // Templates of the board items.
  GameObject* board = Make("Board");
  gm = AddConfigured<GameManager>(board);
  for (int i = 0; i < o.brickTemplates; ++i) {
    GameObject* t = scene().CreateTemplate("Brick" + std::to_string(i));
    t->SetTag(Constants::HITABLE_TAG);
    gm->cellPrefabs.push_back(t->AddComponent<Cell>());
  }
  gm->brickProbabilities = o.brickWeights;
  for (size_t i = 0; i < o.superCells.size(); ++i) {
    GameObject* t = scene().CreateTemplate("Super" + std::to_string(i));
    t->SetTag(Constants::HITABLE_TAG);
    SuperCell* s = t->AddComponent<SuperCell>();
    // The type comes from the option's order, so a test can put the bomb first and show that
    // upgrades follow the type and not the index.
    s->Type = o.superCells[i];
    gm->superCellPrefabs.push_back(s);
  }
  gm->superCellProbabilities = o.superWeights;
  gm->addBallPrefab = scene().CreateTemplate("AddBall")->AddComponent<AddBall>();
  gm->addCoinPrefab = scene().CreateTemplate("AddCoin")->AddComponent<AddCoin>();
  gm->x2DamagePrefab = scene().CreateTemplate("X2Damage")->AddComponent<X2Damage>();
  gm->gridUpPrefab = scene().CreateTemplate("GridUp")->AddComponent<GridUp>();
  gm->cellColors = {platform::Color::white(), platform::Color::red()};
  gm->cellEmissionColors = {platform::Color::black(), platform::Color::black()};

  // Walls, floor and the visible bottom line.
  auto wall = [&](const char* name) { return Make(name)->AddComponent<platform::BoxCollider2D>(); };
  // The walls and floor get no position or size here; only the bottom line below is given a
  // height.
  gm->leftWall = wall("LeftWall");
  gm->rightWall = wall("RightWall");
  gm->topWall = wall("TopWall");
  floor = wall("Floor");
  gm->bottomWall = floor;
  bottomLine = Make("BottomLine");
  // The view reaches down to -5, so the line sits 1.3 units above its lower edge.
  bottomLine->transform()->SetPosition({0, -3.7f, 0});
  gm->bottomWallLine = bottomLine;

  gm->uiManager = ui;
  gm->player = player;
  gm->speed = 10;
  gm->fastSpeed = 20;
  gm->NearlyLoseSpace = 3;
  // No rows are filled in here: a test assigns them, or calls LoadWeights, before SetDifficulty
  // can find a level.
  difficulty = board->AddComponent<DifficultyConfig>();
  gm->difficultyConfig = difficulty;

  // Must stay last: objects still queued wake up with every reference above already set.
  ActivatePending();
}

// Use BuildBoard alone when a test has to change fields before the first frame runs.
void SpineTest::StartBoard(const BoardOptions& options) {
  BuildBoard(options);
  Step();
}

// Puts a brick in column x at any world height, even between rows. Row 0 is passed only to obtain
// the column's x; the y it gives is then replaced.
Cell* SpineTest::PlaceBrick(int x, float worldY, int count) {
  GameObject* copy = platform::Instantiate(*gm->cellPrefabs.front()->gameObject(), gm->gridContainer->transform());
  copy->transform()->SetLocalPosition(gm->GetPositionFromModel(x, 0));
  Vector3 p = copy->transform()->position();
  copy->transform()->SetPosition({p.x, worldY, 0});
  Cell* cell = copy->GetComponent<Cell>();
  cell->_count = count;
  // The copy bypasses the controller's own line creation, so its destroy handler and its place in
  // cells() are set up by hand.
  cell->SubscribeOnDestroyedByBall(gm, &GameManager::Cell_OnDestroyedByBall);
  gm->cells().push_back(copy);
  return cell;
}

// The row is a copy: its weights are overwritten while its other fields, such as the turn
// schedule, are kept. Each of the four pickups gets the full value, so pickups = 1 adds 4 to the
// total weight. The table is replaced by this single row, leaving level 1 as the only one that
// loads.
void SpineTest::LoadWeights(std::vector<float> bricks, float pickups, float supers, DifficultyLevel row) {
  row.addBallProbability = row.addCoinProbability = row.gridUpProbability = row.x2DamageProbability = pickups;
  row.bricksProbablity = std::move(bricks);
  row.supperCellsProbablity.assign(gm->superCellPrefabs.size(), supers);
  difficulty->DifficultyByLevels = {row};
  gm->SetDifficulty(1);
}

// Does not raise TurnEnded; a test that needs nTurn to advance invokes it first. The 0.6 s lets
// work spread over several frames proceed before the test looks.
void SpineTest::RunTurn() {
  gm->NextTurn();
  StepSeconds(0.6f);
}

// Matches part of a line and searches ordinary lines only; errors are kept apart for ErrorLogged.
bool SpineTest::Logged(const std::string& part) const {
  return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

bool SpineTest::ErrorLogged(const std::string& part) const {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Unlike Logged, this compares whole lines, so a line with extra text is not counted.
int SpineTest::CountLogged(const std::string& line) const {
  return static_cast<int>(std::count(logs.begin(), logs.end(), line));
}

}  // namespace spine
