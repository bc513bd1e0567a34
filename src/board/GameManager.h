#pragma once
// The board controller: start-up, the turn cycle, loss and continue, the grid and its lines, the
// difficulty in force, and the pickup rewards. One instance, reached through GameManager::Instantiate.
#include <string>
#include <vector>

#include "board/DifficultyConfig.h"
#include "board/IHitableByBall.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace platform {
class BoxCollider2D;
class AudioSource;
}  // namespace platform

class SkillIndicator;
class SuperCell;

namespace Corvane::Volleyra {

class Cell;
class Player;
class UIManager;
class AddBall;
class AddCoin;
class X2Damage;
class GridUp;

class GameManager : public platform::ComponentOf<GameManager> {
 public:
  enum class GameMode : int32_t { Story = 0, Survival = 1 };

  static inline platform::Ref<GameManager> Instantiate;

  // --- game state ---
  GameMode Mode = GameMode::Story;
  bool IsStarted = false;
  bool IsPausing = false;
  int nTurn = 0;
  int ballToAddCount = 0;

  // --- scene configuration ---
  float speed = 12.0f;
  float fastSpeed = 24.0f;
  float spawnFrequency = 0.25f;
  int NearlyLoseSpace = 2;
  platform::Ref<UIManager> uiManager;
  platform::Ref<Player> player;
  platform::Ref<platform::AudioSource> source;
  platform::AudioClipPtr gameOver;
  platform::Ref<SkillIndicator> skillIndicator;
  platform::Ref<platform::Transform> SpawEnermyPos;
  platform::Ref<DifficultyConfig> difficultyConfig;

  // Board geometry.
  int numberOfRow = 8;
  int numberOfColumn = 7;
  float stepX = 1.0f;
  platform::Ref<platform::GameObject> gridContainer;
  platform::Ref<platform::GameObject> bottomWallLine;
  platform::Ref<platform::BoxCollider2D> leftWall;
  platform::Ref<platform::BoxCollider2D> rightWall;
  platform::Ref<platform::BoxCollider2D> topWall;
  platform::Ref<platform::BoxCollider2D> bottomWall;

  // Templates and looks of the board items.
  std::vector<platform::Ref<Cell>> cellPrefabs;
  std::vector<platform::Ref<SuperCell>> superCellPrefabs;
  platform::Ref<AddBall> addBallPrefab;
  platform::Ref<AddCoin> addCoinPrefab;
  platform::Ref<X2Damage> x2DamagePrefab;
  platform::Ref<GridUp> gridUpPrefab;
  std::vector<platform::Color> cellColors;
  std::vector<platform::Color> cellEmissionColors;
  int colorStep = 10;

  // Weights in force (the loaded difficulty row plus the shop's upgrades). Before any row is
  // loaded the brick and super cell weights are the scene's.
  std::vector<float> brickProbabilities;
  std::vector<float> superCellProbabilities;

  // Brick number range at the start of every game, and its growth.
  int startMinCellCount = 1;
  int startMaxCellCount = 2;
  int nTurnToUpgradeMinCellCount = 0;
  int nTurnToUpgradeMaxCellCount = 0;
  int upgradeMinCellCount = 0;
  int upgradeMaxCellCount = 0;
  int nTurnToRaiseUpgradeMaxCellCount = 0;
  // Scales the bricks' share of the first lines, one entry a turn (copied from the loaded row).
  std::vector<float> firstLinesBricksScale;

  // Weight added per bought upgrade level of each kind.
  float x2DamageProbably_Step = 0;
  float vLazerProbably_Step = 0;
  float hLazerProbably_Step = 0;
  float bombProbably_Step = 0;
  float gridUpProbably_Step = 0;
  float addCoinProbably_Step = 0;
  float addBallProbably_Step = 0;

  // --- life cycle ---
  void Awake() override;
  void Start() override;

  // --- game controller ---
  void StartGame();
  void ResetGame();
  void NextTurn();
  void OnTurnEnded();
  void GameOver();
  bool CheckLoose();
  bool checkNearlyLoose();
  float getLowestCell();
  void ShowRecommendedSkillTutorial();
  platform::GameObject* recommendedSkill();
  void DisplayPlayer(bool isShown);
  void SetUpPlayer();
  void StartPlayer();
  void SpawEnermy();
  void Cell_OnDestroyedByBall(IHitableByBall* sender);

  void OnPlayButtonClicked();
  void OnRateButtonClicked();
  void OnReplayButtonClicked();
  void OnContinueButtonClicked();
  void OnMainMenuButtonClicked();

  // --- grid and lines ---
  void SetUpScreen();
  void SetUpGrid();
  void SetUpLevelBounds();
  platform::Vector3 GetPositionFromModel(int x, int y) const;
  void updateProbability();
  bool tooEasyCheck();
  void CreateLine();
  void CreateBrick(int x, int y);
  void CreateSuperCell(int x, int y);
  void CreatePowerUp(int x, int y);
  // The template a draw r selects: the first brick template whose running total of weights exceeds
  // r (a draw of the full total takes the last template with a positive weight), the first super
  // cell template whose running total reaches r. -1 when there is none.
  static int PickBrickTemplate(const std::vector<float>& weights, float r);
  static int PickSuperCellTemplate(const std::vector<float>& weights, float r);
  bool checkIsExistsGridUp();
  void MoveGrid(bool isDown);
  void MoveGrid_Up(int upStep);

  // --- difficulty ---
  void SetDifficulty(int level);
  void SetDefaultSurvivalDifficult();
  void UpgradeDifficulty();

  // --- pickup rewards ---
  void AddBall_OnCollision(AddBall* sender);
  void AddCoin_OnCollision(AddCoin* sender);
  void X2Damage_OnCollision(X2Damage* sender);
  void GridUp_OnCollision(GridUp* sender);

  // --- read-outs for the screens, skills and tests ---
  std::vector<platform::Ref<platform::GameObject>>& cells() { return cells_; }
  const std::vector<platform::Ref<platform::GameObject>>& cells() const { return cells_; }
  platform::Rect screenRect() const { return screenRect_; }
  platform::Vector3 bottomLimit() const { return bottomLimit_; }
  // Past a wall's outer face, where nothing can turn a ball back: a ball that slipped through a
  // wall's corner ends up there.
  bool OutsideWalls(platform::Vector2 p) const;
  // The nearest x on the floor, between the walls, where such a ball is put down.
  float FloorX(float x) const;
  int currentMinCellCount() const { return currentMinCellCount_; }
  int currentMaxCellCount() const { return currentMaxCellCount_; }
  bool continuePressed() const { return continuePressed_; }
  int numIgnoreCreateLine() const { return numIgnoreCreateLine_; }
  float addBallProbability() const { return addBallProbability_; }
  float addCoinProbability() const { return addCoinProbability_; }
  float x2DamageProbability() const { return x2DamageProbability_; }
  float gridUpProbability() const { return gridUpProbability_; }
  float maxCellProbability() const { return maxCellProbability_; }
  float superCellProbability() const { return superCellProbability_; }
  float powerUpProbability() const { return powerUpProbability_; }
  float maxSpawnProbability() const { return maxSpawnProbability_; }
  // The entries of the last line, in list order ("br", "po", "su", "em").
  const std::vector<std::string>& lastLine() const { return lastLine_; }
  bool isSetUp() const { return setUp_; }
  // Items lifted off the top of the board by a continue, waiting to step back onto it.
  const std::vector<platform::Ref<platform::GameObject>>& parked() const { return parked_; }

  // Rows the board moves up on a continue, and turns without a new line after it.
  static constexpr int moveUpStep = 6;
  static constexpr int continueSkipLines = 7;

 private:
  platform::Routine turnRoutine();
  Player* launcher() const;
  void playLossSound();
  void loadRow(const DifficultyLevel& row);
  void removeFromCells(const platform::GameObject* object);
  // The board row of a world position (0 is the top row, where lines are created).
  float rowOf(platform::Vector3 world) const;
  void parkRowsAboveBoard();
  platform::GameObject* placeItem(const platform::GameObject& prefab, int x, int y);
  const platform::GameObject::SharedName& CellName(const platform::GameObject& prefab, int x);
  struct CellNameEntry {
    platform::GameObject::SharedName of;  // the template's name when the entry was made
    int x;
    platform::GameObject::SharedName name;
  };
  std::vector<CellNameEntry> cellNames_;

  std::vector<platform::Ref<platform::GameObject>> cells_;
  // Items a continue lifted off the top of the board, switched off until they step back onto it.
  std::vector<platform::Ref<platform::GameObject>> parked_;
  std::vector<platform::Ref<platform::GameObject>> parkedScratch_;  // MoveGrid's next parked_, kept
  platform::Rect screenRect_;
  platform::Vector3 bottomLimit_;
  platform::Rect insideWalls_;  // between the walls' inner faces, from the floor to the top wall
  int currentMinCellCount_ = 1;
  int currentMaxCellCount_ = 2;
  bool continuePressed_ = false;
  int numIgnoreCreateLine_ = 0;
  float addBallProbability_ = 1;
  float addCoinProbability_ = 1;
  float x2DamageProbability_ = 1;
  float gridUpProbability_ = 1;
  float maxCellProbability_ = 0;
  float brickProbability_ = 0;
  float superCellProbability_ = 0;
  float powerUpProbability_ = 0;
  float maxSpawnProbability_ = 0;
  std::vector<std::string> lastLine_;
  // Kept between turns, so making a line takes nothing from the heap for its lists.
  std::vector<std::string> nextLine_;
  std::vector<Cell*> bricksScratch_;
  bool setUp_ = false;
};

}  // namespace Corvane::Volleyra
