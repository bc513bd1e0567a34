/*
 * Runs the brick board: it builds the grid and walls, draws a line of items each turn, slides the
 * rows down, decides the loss and applies pickups. Start must finish its set-up before StartGame
 * or NextTurn do their work. NextTurn launches turnRoutine, which adds a line, steps the grid and,
 * after the slide, either hands the turn to the launcher or ends the game. Items in play are
 * listed in cells_, items lifted off the top in parked_. A difficulty row passes through loadRow
 * into the member weights, and updateProbability sums them before each line is drawn.
 */
#include "board/GameManager.h"
#include "screens/Lang.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/AddBall.h"
#include "board/AddCoin.h"
#include "board/CameraTools.h"
#include "board/Cell.h"
#include "board/Constants.h"
#include "board/GridUp.h"
#include "board/Player.h"
#include "board/SimpleTween.h"
#include "board/Timer.h"
#include "board/Utils.h"
#include "board/X2Damage.h"
#include "board/GameConfig.h"
#include "platform/audio/audio_source.h"
#include "platform/device/random.h"
#include "platform/physics/box_collider2d.h"
#include "platform/prefs/player_prefs.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/SkillHud.h"
#include "skills/SuperCell.h"
#include "skills/Tutorial.h"
#include "story/CameraManager.h"
#include "story/Character.h"
#include "story/DataManager.h"
#include "story/Enermy.h"

namespace Corvane::Volleyra {

using platform::Debug;
using platform::GameObject;
using platform::Random;
using platform::Ref;
using platform::Vector3;

namespace {

// Prefers the reference set on the component and falls back to the global instance. Both can be
// empty, so callers test the result for null.
UIManager* ui(const Ref<UIManager>& field) { return field ? field.get() : UIManager::Instantiate.get(); }

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void GameManager::Awake() {
  SetShown(bottomWallLine, false);
  IsPausing = false;
  Instantiate = this;
}

void GameManager::Start() {
  // A weight and its template share an index: the pick made from the weights indexes the template
  // list. On a mismatch Start returns early, setUp_ stays false and the board refuses to play.
  if (cellPrefabs.size() != brickProbabilities.size()) {
    Debug::LogError("Cell Prefabs and Probabilities don't have the same length !");
    return;
  }
  if (superCellPrefabs.size() != superCellProbabilities.size()) {
    Debug::LogError("Cell superCellPrefabs and superProbabilities don't have the same length !");
    return;
  }
  if (UIManager* screens = ui(uiManager)) {
    screens->PlayButtonClicked.Subscribe(this, &GameManager::OnPlayButtonClicked);
    screens->RateButtonClicked.Subscribe(this, &GameManager::OnRateButtonClicked);
    screens->MainMenuButtonClicked.Subscribe(this, &GameManager::OnMainMenuButtonClicked);
    screens->ReplayButtonClicked.Subscribe(this, &GameManager::OnReplayButtonClicked);
    screens->ContinueButtonClicked.Subscribe(this, &GameManager::OnContinueButtonClicked);
  }
  // The order matters: SetUpGrid derives stepX from the screen rectangle and creates
  // gridContainer, SetUpLevelBounds needs both, and SetUpPlayer scales the launcher by stepX.
  SetUpScreen();
  SetUpGrid();
  SetUpLevelBounds();
  SetUpPlayer();
  // Every cell's name is made now, so placing one later in a fight takes nothing from the heap.
  auto nameAll = [this](const auto& prefabs) {
    for (const auto& prefab : prefabs)
      if (prefab)
        for (int x = 0; x < numberOfColumn; ++x) CellName(*prefab->gameObject(), x);
  };
  nameAll(cellPrefabs);
  nameAll(superCellPrefabs);
  setUp_ = true;
}

// ---------------------------------------------------------------------------------------------
// Game controller

void GameManager::StartGame() {
  // A board whose start-up check failed has no grid to play on.
  if (!setUp_) {
    Debug::LogError("The board is not set up; the game cannot start");
    return;
  }
  SetShown(bottomWallLine, true);
  IsStarted = true;
  if (UIManager* screens = ui(uiManager)) screens->DisplayHUD(true);
  SetShown(gridContainer, true);
  SetShown(bottomWallLine, true);

  if (Tutorial::Instantite) Tutorial::Instantite->PlayFirstPlay();

  // ResetGame only hides the grid, so the previous game's items still exist here. Both lists must
  // be emptied, or parked rows of the old game would step onto the new board.
  for (size_t i = cells_.size(); i-- > 0;)
    if (GameObject* item = cells_[i].get()) platform::Destroy(item);
  cells_.clear();
  for (const auto& item : parked_)
    if (GameObject* go = item.get()) platform::Destroy(go);
  parked_.clear();

  // The turn number and the number range are set before NextTurn because CreateLine reads them:
  // turn 1 selects entry 0 of firstLinesBricksScale.
  nTurn = 1;
  currentMinCellCount_ = startMinCellCount;
  currentMaxCellCount_ = startMaxCellCount;

  StartPlayer();
  NextTurn();
}

// Hides the board but destroys nothing; the items stay until the next StartGame. Clearing
// IsStarted also makes a turnRoutine that is still waiting stop without a game over or a new
// volley.
void GameManager::ResetGame() {
  if (CameraManager* cam = CameraManager::Instantiate.get()) {
    cam->FlameOff();
    cam->ResetPosition();
  }
  IsStarted = false;
  SetShown(gridContainer, false);
  SetShown(bottomWallLine, false);
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->StartLookEnermy = false;
}

// Does not advance nTurn; OnTurnEnded does that when the launcher reports the end of a volley.
void GameManager::NextTurn() {
  if (!setUp_) return;
  UIManager* screens = ui(uiManager);
  if (screens && screens->SkillHud) screens->SkillHud->IsCanUseSkill = true;
  if (Mode == GameMode::Survival && screens) screens->SetHUDCurrentScore(nTurn);

  StartCoroutine(turnRoutine());

  // From the third turn on, the hint points at the vertical laser button for as long as the stored
  // first-use flag is 0.
  if (nTurn >= 3 && platform::PlayerPrefs::GetInt(PrefKeys::USED_FIRST_SKILL, 0) == 0 && Tutorial::Instantite) {
    GameObject* button = nullptr;
    if (screens && screens->SkillHud && screens->SkillHud->VLazerBtn) button = screens->SkillHud->VLazerBtn->gameObject();
    Tutorial::Instantite->SkillPractice(button);
  }
  if (checkNearlyLoose()) ShowRecommendedSkillTutorial();
}

platform::Routine GameManager::turnRoutine() {
  // An empty board gets its next line at once, unless rows lifted off it are still to come back.
  if (cells_.empty() && parked_.empty()) numIgnoreCreateLine_ = 0;

  bool createLine = true;
  // continuePressed_ stays true once set, so from then on the counter alone decides. It is lowered
  // before the test: a grid-up's 2 becomes 1 and skips this line, then becomes 0 and the next call
  // makes one. A continue's 7 skips six calls and creates on the seventh.
  if (continuePressed_) {
    numIgnoreCreateLine_ = std::max(0, numIgnoreCreateLine_ - 1);
    createLine = numIgnoreCreateLine_ == 0;
  }
  // Difficulty grows only on turns that create a line, and after it, so a raise first shows in the
  // following line.
  if (createLine) {
    CreateLine();
    UpgradeDifficulty();
  }
  // The rows step down even when no line was made. A new line is born in row 0 and slides to row
  // 1, which leaves row 0 free for the next one.
  MoveGrid(true);

  bool lost = CheckLoose();
  if (lost) playLossSound();
  // Matches the 0.5 second slide of MoveGrid, so aiming does not begin while the rows are still
  // moving.
  co_await platform::WaitForSeconds(0.5f);

  // A win (the last projectiles of the volley can still land now) or the main menu ended the game
  // during the step: no game over, and no aiming on the screens that follow.
  if (!IsStarted) co_return;
  if (lost) {
    GameOver();
    co_return;
  }
  // Balls collected during the last volley join here, before the new one starts. On a loss the
  // count is left alone, and a continue hands them out instead.
  if (Player* shooter = launcher()) {
    for (int i = 0; i < ballToAddCount; ++i) shooter->AddBall();
    ballToAddCount = 0;
    shooter->StartTurn();
  }
}

void GameManager::OnTurnEnded() { nTurn += 1; }

// Leaves cells_ untouched, so a continue can show the same board again.
void GameManager::GameOver() {
  DisplayPlayer(false);
  // The hero's fall ends the game (and resets the board); without a hero the board does it itself.
  if (Character::Instantiate) {
    Character::Instantiate->Death();
  } else {
    IsStarted = false;
    ResetGame();
  }
  if (UIManager* screens = ui(uiManager)) {
    screens->DisplayHUD(false);
    screens->DisplayGameOver(true);
  }
  SetShown(gridContainer, false);
  SetShown(bottomWallLine, false);
}

bool GameManager::CheckLoose() {
  if (cells_.empty() || !bottomWallLine) return false;
  float y = getLowestCell();
  // Allows for one full step plus half a step below the lowest centre. With stepX 1 and the line
  // at y = -7, a centre at -5.5 gives -7 and loses, while -5.4 gives -6.9 and plays on.
  return y - 1.5f * stepX <= bottomWallLine->transform()->position().y;
}

// Only items with a Cell component count, so other items cannot cause a loss through this value.
// Without any it returns infinity, which CheckLoose's comparison rejects and checkNearlyLoose
// tests for.
float GameManager::getLowestCell() {
  float lowest = std::numeric_limits<float>::infinity();
  for (const auto& item : cells_)
    if (item && item->GetComponent<Cell>()) lowest = std::min(lowest, item->transform()->position().y);
  return lowest;
}

bool GameManager::checkNearlyLoose() {
  float y = getLowestCell();
  if (std::isinf(y) || !bottomWall) return false;
  // The distance is counted in rows from the centre of the bottom wall. With stepX 1, a limit of 2
  // and the wall at -8, a cell at -6.5 is 1.5 rows away and warns; one at -6 is exactly 2 away and
  // does not.
  return std::fabs(bottomWall->transform()->position().y - y) / stepX < static_cast<float>(NearlyLoseSpace);
}

// The first skill in stock wins, in the order vertical laser, horizontal laser, bomb, double
// damage. Returns null when nothing is in stock, or when the skill bar or the chosen button is not
// set.
platform::GameObject* GameManager::recommendedSkill() {
  UIManager* screens = ui(uiManager);
  SkillHud* bar = screens ? screens->SkillHud.get() : nullptr;
  if (!bar) return nullptr;
  const Ref<platform::Button>* pick = nullptr;
  if (Utils::GetVLazerItemQty() > 0) pick = &bar->VLazerBtn;
  else if (Utils::GetHLazerItemQty() > 0) pick = &bar->HLazerBtn;
  else if (Utils::GetBombItemQty() > 0) pick = &bar->BombBtn;
  else if (Utils::GetX2ItemQty() > 0) pick = &bar->X2btn;
  return pick && *pick ? (*pick)->gameObject() : nullptr;
}

void GameManager::ShowRecommendedSkillTutorial() {
  if (!Tutorial::Instantite) return;
  GameObject* button = recommendedSkill();
  // With nothing to recommend, the hint still points at the vertical laser button, even though its
  // stock is empty.
  if (!button) {
    UIManager* screens = ui(uiManager);
    if (screens && screens->SkillHud && screens->SkillHud->VLazerBtn) button = screens->SkillHud->VLazerBtn->gameObject();
  }
  Tutorial::Instantite->SkillPractice(button);
}

void GameManager::DisplayPlayer(bool isShown) {
  if (Player* shooter = launcher()) shooter->gameObject()->SetActive(isShown);
}

void GameManager::SetUpPlayer() {
  Player* shooter = launcher();
  if (!shooter) {
    Debug::LogError("GameManager: no launcher in the scene");
    return;
  }
  platform::Transform* t = shooter->transform();
  // Multiplies the scale the launcher already has, so this method must run once per launcher: a
  // second call would scale it again and subscribe OnTurnEnded a second time.
  t->SetLocalScale(t->localScale() * stepX);
  shooter->Speed(speed);
  shooter->SpawnFrequency(spawnFrequency);
  shooter->BallScale(stepX);
  shooter->SetUpTrajectoryDots();
  shooter->TurnEnded.Subscribe(this, &GameManager::OnTurnEnded);
}

void GameManager::StartPlayer() {
  Player* shooter = launcher();
  if (!shooter) return;
  shooter->transform()->SetPosition(bottomLimit_);
  shooter->CleanBalls();
  shooter->AddBall();  // every game starts with one ball
  DisplayPlayer(true);
}

void GameManager::SpawEnermy() {
  DataManager* data = DataManager::Instantiate.get();
  Enermy* roster = data ? data->CurrentEnermy.get() : nullptr;
  if (!roster) {
    Debug::LogError("SpawEnermy: no enemy chosen for this fight");
    return;
  }
  Vector3 at = (SpawEnermyPos ? SpawEnermyPos->position() : Vector3()) + roster->ErrorPos;
  // The chosen template is replaced by its live copy, so later readers of CurrentEnermy, such as
  // the replay button's healing, act on the enemy in the scene. Calling this again without a new
  // choice would copy that live enemy.
  data->CurrentEnermy = platform::Instantiate(*roster, at, roster->transform()->rotation());
}

void GameManager::Cell_OnDestroyedByBall(IHitableByBall* sender) {
  // The event passes only the hit interface; the cast across to Component reaches the game object.
  // The object is taken off the list here, not destroyed.
  if (auto* c = dynamic_cast<platform::Component*>(sender)) removeFromCells(c->gameObject());
}

void GameManager::OnPlayButtonClicked() { StartGame(); }

void GameManager::OnRateButtonClicked() {}

// Restarts against the same enemy at full health. StartGame then discards the old board and resets
// the turn and the number range.
void GameManager::OnReplayButtonClicked() {
  if (UIManager* screens = ui(uiManager)) screens->DisplayGameOver(false);
  if (DataManager* data = DataManager::Instantiate.get())
    if (Enermy* enemy = data->CurrentEnermy.get()) enemy->Health = enemy->MaxHealth;
  if (Character::Instantiate) Character::Instantiate->SetAnimTrigger("StandUp");
  StartGame();
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->StartLookEnermy = true;
}

void GameManager::OnContinueButtonClicked() {
  int cost = GameConfig::instance ? GameConfig::instance->continueCost : 0;
  UIManager* screens = ui(uiManager);
  // The price is checked before anything changes: a player who is short sees the message and the
  // reward screen, and the game stays over.
  if (Utils::GetCoins() < cost) {
    if (Toast::instance) Toast::instance->ShowMessage(Lang::NotEnoughGoldLeft(), 2);
    if (screens) screens->ShowReward(true);
    return;
  }
  Utils::AddCoins(-cost);
  if (screens) screens->SetHudCoin(Utils::GetCoins());

  if (Character::Instantiate) Character::Instantiate->StandUp();
  // Must be true again before the next turn, because turnRoutine gives up after its wait when it
  // finds the game not started.
  IsStarted = true;
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->StartLookEnermy = true;

  continuePressed_ = true;
  numIgnoreCreateLine_ = continueSkipLines;

  DisplayPlayer(true);
  if (screens) {
    screens->DisplayHUD(true);
    screens->DisplayGameOver(false);
  }
  SetShown(gridContainer, true);
  SetShown(bottomWallLine, true);

  MoveGrid_Up(moveUpStep);
  // The lift takes 1.0 second, so at 1.1 the items have reached their final rows and
  // parkRowsAboveBoard can sort them. With a lift of 6, an item from row 7 ends in row 1 and
  // stays, while one from row 6 ends in row 0 and is parked. The volley then starts directly,
  // without NextTurn, so the rows do not step down first.
  Timer::Schedule(this, 1.1f, [this] {
    parkRowsAboveBoard();
    Player* shooter = launcher();
    if (!shooter) return;
    for (int i = 0; i < ballToAddCount; ++i) shooter->AddBall();
    ballToAddCount = 0;
    shooter->StartTurn();
  });
}

void GameManager::OnMainMenuButtonClicked() {
  if (UIManager* screens = ui(uiManager)) {
    screens->DisplayGameOver(false);
    screens->DisplayTitlecard(true);
    screens->DisplayWin(false);
  }
}

// ---------------------------------------------------------------------------------------------
// Grid and lines

void GameManager::SetUpScreen() { screenRect_ = CameraTools::GetScreenRect(); }

void GameManager::SetUpGrid() {
  // One column more than is used leaves half a step free at each side. A screen 8 wide with 7
  // columns gives stepX 1, with column centres 1 to 7 units from the left edge.
  stepX = screenRect_.width / static_cast<float>(numberOfColumn + 1);
  gridContainer = GameObject::Create("Grid");
  gridContainer->transform()->SetPosition(Vector3());
  cells_.clear();
  updateProbability();
}

void GameManager::SetUpLevelBounds() {
  const float R = static_cast<float>(numberOfRow);
  const float s = stepX;
  const platform::Rect& r = screenRect_;
  // Height left free by R + 1 rows: 30% of it above row 0, 70% below the last row.
  const float spare = r.height - s * (R + 1);
  // The walls are centred on the camera (the origin when the board camera sits there).
  const float cx = r.x + r.width * 0.5f;
  const float cy = r.y + r.height * 0.5f;

  // Worked example, used below too: a rectangle 8 by 12 centred on the origin, 7 columns and 8
  // rows. stepX is 1 and spare is 12 - 9 = 3, so row 0 lies at 6 - 0.9 = 5.1. The launcher's
  // height is -6 + 2.1 + 12/9, about -2.57.
  gridContainer->transform()->SetPosition({r.xMin(), r.yMax() - 0.3f * spare, 0});
  bottomLimit_ = {cx, r.yMin() + 0.7f * spare + r.height / (R + 1), 0};

  auto place = [](const Ref<platform::BoxCollider2D>& wall, Vector3 at, platform::Vector2 size) {
    if (!wall) return;
    wall->transform()->SetPosition(at);
    wall->SetSize(size);
  };
  // A position is the box's centre and the box is one unit thick, so the 0.5 offsets put the inner
  // face on the wanted edge. In the example the top face is at 5.6, half a step above row 0, and
  // the floor is at about -2.69, an eighth of a step below the launcher.
  place(topWall, {cx, r.yMax() - 0.3f * spare + 0.5f * s + 0.5f, 0}, {r.width + 1, 1});
  place(bottomWall, {bottomLimit_.x, bottomLimit_.y - 0.125f * s - 0.5f, bottomLimit_.z}, {r.width + 1, 1});
  if (bottomWall) bottomWall->gameObject()->SetTag(Constants::FLOOR_TAG);
  if (bottomWallLine) {
    Vector3 p = bottomWallLine->transform()->position();
    // The line is shifted relative to where it already stands, so running this method again would
    // raise it another 0.5.
    bottomWallLine->transform()->SetPosition({p.x, p.y + 0.5f, 0});
  }
  // The inner faces lie half a step inside the screen edges, at -3.5 and 3.5 in the example, half
  // a step beyond the outermost column centres at -3 and 3.
  place(leftWall, {r.xMin() + s * 0.5f - 0.5f, cy + 0.5f * s, 0}, {1, r.height + 1});
  place(rightWall, {r.xMax() - s * 0.5f + 0.5f, cy + 0.5f * s, 0}, {1, r.height + 1});
  const float floorTop = bottomLimit_.y - 0.125f * s, topFace = r.yMax() - 0.3f * spare + 0.5f * s;
  insideWalls_ = {r.xMin() + s * 0.5f, floorTop, r.width - s, topFace - floorTop};
}

bool GameManager::OutsideWalls(platform::Vector2 p) const {
  // The walls are a unit thick.
  const platform::Rect& in = insideWalls_;
  // An area without width means no bounds have been laid out, and then no point counts as outside.
  if (in.width <= 0) return false;
  return p.x < in.xMin() - 1 || p.x > in.xMax() + 1 || p.y < in.yMin() - 1 || p.y > in.yMax() + 1;
}

float GameManager::FloorX(float x) const {
  const float margin = 0.25f * stepX;
  // The walls stand numberOfColumn steps apart, so after set-up the lower limit is below the upper
  // one, as std::clamp requires. With inner faces at -3.5 and 3.5 and stepX 1, x = 5 becomes 3.25.
  return std::clamp(x, insideWalls_.xMin() + margin, insideWalls_.xMax() - margin);
}

Vector3 GameManager::GetPositionFromModel(int x, int y) const {
  // Local to gridContainer, with rows growing downwards: with stepX 1, column 2 of row 3 is at (3,
  // -3).
  return {stepX + stepX * static_cast<float>(x), -stepX * static_cast<float>(y), 0};
}

void GameManager::updateProbability() {
  float bricks = 0;
  for (float w : brickProbabilities) bricks += w;
  float supers = 0;
  for (float w : superCellProbabilities) supers += w;
  // Kept unscaled: CreateBrick draws a template from the full sum, while the first-lines scale
  // changes only how often a column becomes a brick at all.
  maxCellProbability_ = bricks;
  // nTurn is still 0 when SetUpGrid calls this, so it is raised to 1 to keep the index from
  // wrapping. With scales {0.5, 0.8} and a brick sum of 10, turn 1 uses 5, turn 2 uses 8 and later
  // turns use 10.
  const size_t line = static_cast<size_t>(std::max(nTurn, 1)) - 1;
  brickProbability_ = line < firstLinesBricksScale.size() ? bricks * firstLinesBricksScale[line] : bricks;
  superCellProbability_ = supers;
  powerUpProbability_ = addBallProbability_ + addCoinProbability_ + gridUpProbability_ + x2DamageProbability_;
  maxSpawnProbability_ = powerUpProbability_ + brickProbability_ + superCellProbability_;
}

// An easy board gets bricks in place of random items. An empty board is always easy, so a game's
// first line is all bricks until CreateLine opens one column.
bool GameManager::tooEasyCheck() {
  if (cells_.empty()) return true;
  std::vector<Cell*>& bricks = bricksScratch_;
  bricks.clear();
  for (const auto& item : cells_)
    if (item)
      if (Cell* c = item->GetComponent<Cell>()) bricks.push_back(c);
  if (static_cast<int>(bricks.size()) >= numberOfColumn || nTurn < 7) return false;
  if (bricks.empty()) return true;
  int strongest = bricks.front()->_count;
  for (Cell* c : bricks) strongest = std::max(strongest, c->_count);
  Player* shooter = launcher();
  size_t balls = shooter ? shooter->balls.size() : 0;
  // Compares the largest brick number with the launcher's balls. With 10 balls a strongest brick
  // of 12 gives 9.6 and counts as easy; 13 gives 10.4 and does not.
  return static_cast<float>(strongest) * 0.8f <= static_cast<float>(balls);
}

void GameManager::CreateLine() {
  updateProbability();
  bool easy = tooEasyCheck();
  if (easy) Debug::LogDebug("isTooEasy");

  std::vector<std::string>& line = nextLine_;
  line.clear();
  bool hasSuper = false;
  for (int column = 0; column < numberOfColumn; ++column) {
    // The weights lie end to end on one range. With bricks 6, power-ups 3 and super cells 1, a
    // draw of 5 is a brick, 7 a power-up and 9.5 a super cell.
    float r = Random::Range(0.0f, maxSpawnProbability_);
    if (r < brickProbability_ || easy) {
      line.push_back("br");
    } else if (r < brickProbability_ + powerUpProbability_) {
      line.push_back("po");
    } else if (r < brickProbability_ + powerUpProbability_ + superCellProbability_) {
      line.push_back(hasSuper ? "br" : "su");  // one super cell per line
      hasSuper = true;
    }
    // A draw at the very top of the range adds nothing; later entries shift one column left.
  }

  int bricks = static_cast<int>(std::count(line.begin(), line.end(), "br"));
  if (bricks == numberOfColumn) {
    // Never a wall of bricks: one column always stays open.
    line[static_cast<size_t>(Random::Range(0, static_cast<int>(line.size())))] = "em";
    Debug::LogDebug("create empty");
  }

  for (size_t i = 0; i < line.size(); ++i) {
    int x = static_cast<int>(i);
    if (line[i] == "br") CreateBrick(x, 0);
    else if (line[i] == "po") CreatePowerUp(x, 0);
    else if (line[i] == "su") CreateSuperCell(x, 0);
  }
  // Swapping publishes this line through lastLine() and hands the older list's storage to the next
  // call, which clears it first.
  lastLine_.swap(nextLine_);
}

int GameManager::PickBrickTemplate(const std::vector<float>& weights, float r) {
  float total = 0;
  int lastPositive = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    total += weights[i];
    // The strict comparison keeps a template of weight 0 from being drawn, even at r = 0. With
    // weights {0, 3, 2}, draws of 0 and 2.9 give index 1, 3 gives index 2, and 5 falls through to
    // the last positive weight, index 2. All zeros give -1.
    if (total > r) return static_cast<int>(i);
    if (weights[i] > 0) lastPositive = static_cast<int>(i);
  }
  // A draw of exactly the total matches no template; it belongs to the last one that can be drawn.
  return lastPositive;
}

int GameManager::PickSuperCellTemplate(const std::vector<float>& weights, float r) {
  float total = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    total += weights[i];
    // Unlike for bricks, a draw on a boundary belongs to the earlier template: with weights {2,
    // 3}, 2 gives index 0 and 2.1 gives index 1.
    if (total >= r) return static_cast<int>(i);
  }
  return weights.empty() ? -1 : static_cast<int>(weights.size()) - 1;
}

// A copy is named after its template and column; the few names there are are made once.
const platform::GameObject::SharedName& GameManager::CellName(const GameObject& prefab, int x) {
  for (const CellNameEntry& e : cellNames_)
    if (e.x == x && e.of == prefab.sharedName()) return e.name;
  // The returned reference points into this vector, and a later push_back may move its entries.
  // Use it at once, as placeItem does, and do not keep it.
  cellNames_.push_back({prefab.sharedName(), x, std::make_shared<const std::string>(prefab.name() + "_" + std::to_string(x))});
  return cellNames_.back().name;
}

// Creates, names, scales and places the copy but does not list it; the caller must add it to
// cells_, or the item will neither move nor be cleared with the board.
platform::GameObject* GameManager::placeItem(const GameObject& prefab, int x, int y) {
  GameObject* copy = platform::Instantiate(prefab, gridContainer->transform());
  copy->SetName(CellName(prefab, x));
  platform::Transform* t = copy->transform();
  t->SetLocalScale(t->localScale() * stepX);
  t->SetLocalPosition(GetPositionFromModel(x, y));
  return copy;
}

void GameManager::CreateBrick(int x, int y) {
  int index = PickBrickTemplate(brickProbabilities, Random::Range(0.0f, maxCellProbability_));
  if (index < 0 || static_cast<size_t>(index) >= cellPrefabs.size() || !cellPrefabs[index]) {
    Debug::LogError("CreateBrick: no brick template can be drawn");
    return;
  }
  GameObject* copy = placeItem(*cellPrefabs[index]->gameObject(), x, y);
  Cell* cell = copy->GetComponent<Cell>();
  cell->SubscribeOnDestroyedByBall(this, &GameManager::Cell_OnDestroyedByBall);
  cells_.push_back(copy);

  // The integer draw excludes its upper bound, so the + 1 lets the largest number come up: a range
  // of 1 to 2 gives 1 or 2.
  int count = Random::Range(currentMinCellCount_, currentMaxCellCount_ + 1);
  cell->_count = count;
  cell->SetCount(count);
  cell->SetColors(cellColors, cellEmissionColors, colorStep);
}

void GameManager::CreateSuperCell(int x, int y) {
  int index = PickSuperCellTemplate(superCellProbabilities, Random::Range(0.0f, superCellProbability_));
  if (index < 0 || static_cast<size_t>(index) >= superCellPrefabs.size() || !superCellPrefabs[index]) {
    Debug::LogError("CreateSuperCell: no super cell template can be drawn");
    return;
  }
  GameObject* copy = placeItem(*superCellPrefabs[index]->gameObject(), x, y);
  cells_.push_back(copy);
  // The super cell receives the address of the live list, not a copy. Code here swaps the contents
  // of cells_ but keeps the vector itself, so that address stays valid while the manager exists.
  copy->GetComponent<SuperCell>()->SetGlobalCells(&cells_, this);
}

bool GameManager::checkIsExistsGridUp() {
  for (const auto& item : cells_)
    if (item && item->GetComponent<GridUp>()) return true;
  return false;
}

void GameManager::CreatePowerUp(int x, int y) {
  bool gridUpOnBoard = checkIsExistsGridUp();
  float total = addBallProbability_ + addCoinProbability_ + gridUpProbability_ + x2DamageProbability_;
  // Grid-up is tested last, so removing its weight cuts off the end of the range and leaves the
  // other shares in place. With ball 3, coin 2, double damage 1 and grid-up 1, the range shrinks
  // from 7 to 6; 4 is a coin either way, and 6.5 can only occur in the longer range, as a grid-up.
  if (gridUpOnBoard) total -= gridUpProbability_;  // one grid-up pickup at a time
  float r = Random::Range(0.0f, total);

  GameObject* copy = nullptr;
  float sum = addBallProbability_;
  if (r <= sum) {
    if (addBallPrefab) {
      AddBall* pickup = platform::Instantiate(*addBallPrefab, gridContainer->transform());
      pickup->OnCollision.Subscribe(this, &GameManager::AddBall_OnCollision);
      copy = pickup->gameObject();
    }
  } else if (r < (sum += addCoinProbability_)) {
    if (addCoinPrefab) {
      AddCoin* pickup = platform::Instantiate(*addCoinPrefab, gridContainer->transform());
      pickup->OnCollision.Subscribe(this, &GameManager::AddCoin_OnCollision);
      copy = pickup->gameObject();
    }
  } else if (r < (sum += x2DamageProbability_)) {
    if (x2DamagePrefab) {
      X2Damage* pickup = platform::Instantiate(*x2DamagePrefab, gridContainer->transform());
      pickup->OnCollision.Subscribe(this, &GameManager::X2Damage_OnCollision);
      copy = pickup->gameObject();
    }
  } else if (r < sum + gridUpProbability_ && !gridUpOnBoard) {
    if (gridUpPrefab) {
      GridUp* pickup = platform::Instantiate(*gridUpPrefab, gridContainer->transform());
      pickup->OnCollision.Subscribe(this, &GameManager::GridUp_OnCollision);
      copy = pickup->gameObject();
    }
  }
  // Reached when the chosen kind has no template, or when the draw hits the very top of the range.
  // The column then stays empty.
  if (!copy) {
    Debug::LogError("powerupTransform is null");
    return;
  }
  platform::Transform* t = copy->transform();
  t->SetLocalPosition(GetPositionFromModel(x, y));
  t->SetLocalScale(t->localScale() * stepX);
  cells_.push_back(copy);
}

void GameManager::MoveGrid(bool isDown) {
  Vector3 step = Vector3::up() * stepX;
  // Rows waiting above the board step with it; the one that reaches the top row comes back on,
  // sliding in from there as a new line does.
  std::vector<Ref<GameObject>>& waiting = parkedScratch_;
  waiting.clear();
  for (const auto& item : parked_) {
    GameObject* go = item.get();
    if (!go) continue;
    platform::Transform* t = go->transform();
    t->SetPosition(isDown ? t->position() - step : t->position() + step);
    // An item waiting in row 0 computes to row 1 here, is set back to row 0 and joins cells_, so
    // the loop below slides it to row 1 with the others. One waiting in row -2 only moves to row
    // -1 and keeps waiting.
    if (isDown && rowOf(t->position()) > 0.5f) {
      t->SetPosition(t->position() + step);
      go->SetActive(true);
      cells_.push_back(item);
    } else {
      waiting.push_back(item);
    }
  }
  parked_.swap(waiting);
  for (const auto& item : cells_) {
    // A pickup switched off on the floor stays listed but no longer moves.
    if (!item || !item->activeSelf()) continue;
    // Starts from the end point of any slide still running, not from the current position. A
    // grid-up hit in mid-slide would otherwise leave items between rows.
    Vector3 from = Corvane::Utils::SimpleTween::Destination(item->transform());
    Corvane::Utils::SimpleTween::DOMove(item->transform(), from, isDown ? from - step : from + step, 0.5f, 0.0f);
  }
}

void GameManager::MoveGrid_Up(int upStep) {
  Vector3 lift = Vector3::up() * (stepX * static_cast<float>(upStep));
  for (const auto& item : cells_) {
    if (!item || !item->activeSelf()) continue;
    Vector3 from = Corvane::Utils::SimpleTween::Destination(item->transform());
    Corvane::Utils::SimpleTween::DOMove(item->transform(), from, from + lift, 1.0f, 0.0f);
  }
}

float GameManager::rowOf(Vector3 world) const {
  if (!gridContainer) return 0;
  // The inverse of GetPositionFromModel for rows: with stepX 1.5, a local y of -3 is row 2. The
  // result is fractional while an item slides.
  return -gridContainer->transform()->InverseTransformPoint(world).y / stepX;
}

void GameManager::parkRowsAboveBoard() {
  // The top row is where new lines are born and lies partly under the battle: items lifted onto it
  // or past it wait off the board, out of play, and come back one row a turn.
  std::vector<Ref<GameObject>> stay;
  for (const auto& item : cells_) {
    GameObject* go = item.get();
    if (!go) continue;
    // Half a row separates row 0 from row 1 with room for rounding. Items already switched off
    // stay in cells_, because a parked item is switched on again when it returns.
    if (go->activeSelf() && rowOf(go->transform()->position()) < 0.5f) {
      go->SetActive(false);
      parked_.push_back(item);
    } else {
      stay.push_back(item);
    }
  }
  cells_.swap(stay);
}

// Does nothing for an object that is not listed. Erasing invalidates iterators into cells_, so
// this must not be called from inside a loop over that list.
void GameManager::removeFromCells(const GameObject* object) {
  auto it = std::find_if(cells_.begin(), cells_.end(), [object](const Ref<GameObject>& r) { return r.get() == object; });
  if (it != cells_.end()) cells_.erase(it);
}

// ---------------------------------------------------------------------------------------------
// Difficulty

void GameManager::SetDifficulty(int level) {
  Debug::Log("SetDifficulty: " + std::to_string(level));
  if (!difficultyConfig || level < 1 || level > static_cast<int>(difficultyConfig->DifficultyByLevels.size())) {
    Debug::LogError("SetDifficulty: no difficulty row for level " + std::to_string(level));
    return;
  }
  // Levels count from 1, so level 1 reads row 0. A level outside the table returns above and
  // leaves the previous weights in force.
  loadRow(difficultyConfig->DifficultyByLevels[static_cast<size_t>(level - 1)]);
}

void GameManager::SetDefaultSurvivalDifficult() {
  if (!difficultyConfig) {
    Debug::LogError("SetDefaultSurvivalDifficult: no difficulty table");
    return;
  }
  loadRow(difficultyConfig->DifficultySurvival);
}

void GameManager::loadRow(const DifficultyLevel& row) {
  // Each value is rebuilt from the row, so loading twice does not add the upgrades twice: a row
  // weight of 2 with step 0.5 and 3 upgrades gives 3.5. Upgrades bought later count only after the
  // next load.
  addBallProbability_ = row.addBallProbability + addBallProbably_Step * Utils::GetAddBallProbablyQty();
  addCoinProbability_ = row.addCoinProbability + addCoinProbably_Step * Utils::GetAddCoinProbablyQty();
  x2DamageProbability_ = row.x2DamageProbability + x2DamageProbably_Step * Utils::GetX2ProbablyQty();
  gridUpProbability_ = row.gridUpProbability + gridUpProbably_Step * Utils::GetGridUpProbablyQty();

  nTurnToUpgradeMinCellCount = row.nTurnToUpgradeMinCellCount;
  nTurnToUpgradeMaxCellCount = row.nTurnToUpgradeMaxCellCount;
  upgradeMinCellCount = row.upgradeMinCellCount;
  upgradeMaxCellCount = row.upgradeMaxCellCount;
  nTurnToRaiseUpgradeMaxCellCount = row.nTurnToRaiseUpgradeMaxCellCount;
  firstLinesBricksScale = row.firstLinesBricksScale;

  // The loader guarantees the lists cover the templates; a short list reads as weight 0.
  for (size_t i = 0; i < superCellProbabilities.size(); ++i) {
    float w = i < row.supperCellsProbablity.size() ? row.supperCellsProbablity[i] : 0.0f;
    if (i < superCellPrefabs.size() && superCellPrefabs[i]) {
      switch (superCellPrefabs[i]->Type) {
        case SuperCellType::HLAZER: w += hLazerProbably_Step * Utils::GetHLazerProbablyQty(); break;
        case SuperCellType::VLAZER: w += vLazerProbably_Step * Utils::GetVLazerProbablyQty(); break;
        case SuperCellType::BOMB: w += bombProbably_Step * Utils::GetBombProbablyQty(); break;
      }
    }
    superCellProbabilities[i] = w;
  }
  for (size_t i = 0; i < brickProbabilities.size(); ++i)
    brickProbabilities[i] = i < row.bricksProbablity.size() ? row.bricksProbablity[i] : 0.0f;
}

void GameManager::UpgradeDifficulty() {
  int n = nTurn;
  // A period of 0 switches this growth off, and testing it first avoids a division by zero.
  if (nTurnToUpgradeMinCellCount > 0 && n % nTurnToUpgradeMinCellCount == 0) currentMinCellCount_ += upgradeMinCellCount;
  // Raising the step adds only to the largest number: the range widens, never inverts.
  const int raised = nTurnToRaiseUpgradeMaxCellCount > 0 ? n / nTurnToRaiseUpgradeMaxCellCount : 0;
  // With a period of 5, a step of 2 and a raise every 10 turns, the maximum grows by 2 on turn 5,
  // by 3 on turns 10 and 15, and by 4 on turn 20.
  if (nTurnToUpgradeMaxCellCount > 0 && n % nTurnToUpgradeMaxCellCount == 0)
    currentMaxCellCount_ += upgradeMaxCellCount + raised;
}

// ---------------------------------------------------------------------------------------------
// Pickup rewards

void GameManager::AddBall_OnCollision(AddBall* sender) {
  removeFromCells(sender->gameObject());
  // Only counted here; the launcher receives the balls when the next turn starts, so the volley in
  // flight does not grow.
  ballToAddCount += 1;
}

void GameManager::AddCoin_OnCollision(AddCoin* sender) {
  removeFromCells(sender->gameObject());
  Utils::AddCoins(sender->Coint);
  UIManager* screens = ui(uiManager);
  if (screens) screens->SetHudCoin(Utils::GetCoins());
}

void GameManager::X2Damage_OnCollision(X2Damage* sender) {
  removeFromCells(sender->gameObject());
  // Set, not multiplied, so a second pickup does not raise the damage further.
  if (Player* shooter = launcher()) shooter->BallDamage = 2;
}

void GameManager::GridUp_OnCollision(GridUp* sender) {
  // The next NextTurn steps the rows down without adding a line, which brings back the row lifted
  // below while the board gains one turn's line. Adding, not assigning, preserves turns still left
  // from a continue: 4 becomes 6.
  numIgnoreCreateLine_ += 2;
  continuePressed_ = true;
  // Taken off the list before the move, so the collected pickup is not given a slide of its own.
  removeFromCells(sender->gameObject());
  MoveGrid(false);
  if (Character* hero = Character::Instantiate.get()) {
    if (hero->HealthEffect) hero->HealthEffect->Play();
    if (hero->HealthSound) hero->HealthSound->Play();
  }
}

Player* GameManager::launcher() const { return player ? player.get() : Player::Instantiate.get(); }

void GameManager::playLossSound() {
  if (source && gameOver) source->PlayOneShot(gameOver);
}

}  // namespace Corvane::Volleyra
