// Board layout and line generation: the grid from the board camera, the guaranteed gap, one super
// cell per line, the too-easy rule, the template draws and the one-grid-up rule.
#include <algorithm>
#include <set>

#include "board/Constants.h"
#include "spine_fixture.h"

namespace spine {
namespace {

using namespace Corvane::Volleyra;

int Count(const std::vector<std::string>& line, const char* kind) {
  return static_cast<int>(std::count(line.begin(), line.end(), kind));
}

TEST_F(SpineTest, BoardIsLaidOutFromTheCameraRectangle) {
  StartBoard();
  ASSERT_TRUE(gm->isSetUp());
  // 8 x 10 world units around the origin, 7 columns: a pitch of 1 and one spare unit of height.
  EXPECT_FLOAT_EQ(gm->screenRect().width, 8.0f);
  EXPECT_FLOAT_EQ(gm->screenRect().height, 10.0f);
  EXPECT_FLOAT_EQ(gm->stepX, 1.0f);
  EXPECT_EQ(gm->gridContainer->name(), "Grid");
  EXPECT_NEAR(gm->gridContainer->transform()->position().x, -4.0f, 1e-5);
  EXPECT_NEAR(gm->gridContainer->transform()->position().y, 4.7f, 1e-5);
  EXPECT_NEAR(gm->bottomLimit().y, -5.0f + 0.7f + 10.0f / 9.0f, 1e-5);
  // Column 0 sits between the left wall's inner edge and column 1.
  EXPECT_EQ(gm->GetPositionFromModel(0, 0), (platform::Vector3{1, 0, 0}));
  EXPECT_EQ(gm->GetPositionFromModel(6, 3), (platform::Vector3{7, -3, 0}));

  EXPECT_NEAR(gm->leftWall->transform()->position().x + 0.5f, -3.5f, 1e-5);   // inner edge
  EXPECT_NEAR(gm->rightWall->transform()->position().x - 0.5f, 3.5f, 1e-5);   // inner edge
  EXPECT_NEAR(gm->topWall->transform()->position().y - 0.5f, 4.7f + 0.5f, 1e-5);  // top of row 0
  EXPECT_NEAR(floor->transform()->position().y + 0.5f, gm->bottomLimit().y - 0.125f, 1e-5);
  EXPECT_EQ(floor->gameObject()->tag(), Constants::FLOOR_TAG);
  EXPECT_FLOAT_EQ(floor->size().x, 9.0f);
  EXPECT_NEAR(bottomLine->transform()->position().y, -3.2f, 1e-5);
  // The launcher is scaled to the pitch and given the board's speed.
  EXPECT_FLOAT_EQ(player->Speed(), 10.0f);
  EXPECT_FLOAT_EQ(player->BallScale(), 1.0f);
}

TEST_F(SpineTest, StartUpRejectsTemplatesAndWeightsOfDifferentLengths) {
  struct Case {
    BoardOptions options;
    const char* error;
  };
  BoardOptions bricks;
  bricks.brickWeights = {1, 1, 1};
  BoardOptions supers;
  supers.superWeights = {1, 1};
  for (const Case& c : {Case{bricks, "Cell Prefabs and Probabilities don't have the same length !"},
                        Case{supers, "Cell superCellPrefabs and superProbabilities don't have the same length !"}}) {
    RestartEngine();
    errors.clear();
    StartBoard(c.options);
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
    EXPECT_FALSE(gm->isSetUp());
    EXPECT_FALSE(gm->gridContainer) << "the board is never set up";
    EXPECT_FALSE(ui->PlayButtonClicked.HasSubscribers());
  }
}

TEST_F(SpineTest, FullLineOfBricksAlwaysKeepsOneRandomGap) {
  StartBoard();
  LoadWeights({1, 1}, 0, 0);
  PlaceBrick(0, 0, 5);  // not empty, and turn 1: never too easy
  std::set<int> gaps;
  for (int i = 0; i < 40; ++i) {
    logs.clear();
    gm->CreateLine();
    const auto& line = gm->lastLine();
    ASSERT_EQ(line.size(), 7u);
    EXPECT_EQ(Count(line, "br"), 6);
    ASSERT_EQ(Count(line, "em"), 1);
    EXPECT_TRUE(Logged("create empty"));
    gaps.insert(static_cast<int>(std::find(line.begin(), line.end(), "em") - line.begin()));
  }
  EXPECT_GE(gaps.size(), 4u) << "the gap moves about";
}

TEST_F(SpineTest, LineWithAPickupOrSuperCellKeepsAllItsBricks) {
  StartBoard();
  LoadWeights({1, 1}, 0.1f, 0.1f);
  PlaceBrick(0, 0, 5);
  int mixed = 0;
  for (int i = 0; i < 60; ++i) {
    gm->CreateLine();
    const auto& line = gm->lastLine();
    if (Count(line, "po") + Count(line, "su") > 0) {
      EXPECT_EQ(Count(line, "em"), 0);
      EXPECT_EQ(line.size(), 7u);
      ++mixed;
    }
    EXPECT_LE(Count(line, "su"), 1);
  }
  EXPECT_GT(mixed, 5);
}

TEST_F(SpineTest, SecondSuperCellDrawInALineBecomesABrick) {
  StartBoard();
  // Super cells nearly always win the draw; bricks and pickups almost never.
  LoadWeights({0.0001f, 0.0001f}, 0.00001f, 1000.0f);
  PlaceBrick(0, 0, 5);
  size_t before = gm->cells().size();
  gm->CreateLine();
  EXPECT_EQ(gm->lastLine(), (std::vector<std::string>{"su", "br", "br", "br", "br", "br", "br"}));
  EXPECT_EQ(gm->cells().size(), before + 7);
  int supers = 0;
  for (auto& item : gm->cells()) supers += item->GetComponent<SuperCell>() ? 1 : 0;
  EXPECT_EQ(supers, 1);
}

TEST_F(SpineTest, EmptyBoardAlwaysGetsTheTooEasyLine) {
  StartBoard();
  LoadWeights({1, 1}, 50.0f, 50.0f);  // pickups and super cells would win almost every column
  for (int i = 0; i < 10; ++i) {
    for (auto& item : gm->cells()) platform::DestroyImmediate(item.get());
    gm->cells().clear();
    logs.clear();
    gm->CreateLine();
    EXPECT_EQ(Count(gm->lastLine(), "br"), 6);
    EXPECT_EQ(Count(gm->lastLine(), "em"), 1);
    EXPECT_TRUE(Logged("isTooEasy"));
  }
}

TEST_F(SpineTest, ThinBoardIsTooEasyFromTurnSevenWhenTheBallsCanClearIt) {
  StartBoard();
  PlaceBrick(1, 0, 10);
  PlaceBrick(3, 0, 4);
  struct Case {
    int turn;
    int balls;
    bool easy;
  };
  for (const Case& c : {Case{6, 9, false}, Case{7, 9, true}, Case{7, 8, true}, Case{7, 7, false}, Case{12, 9, true}}) {
    player->CleanBalls();
    for (int i = 0; i < c.balls; ++i) player->AddBall();
    gm->nTurn = c.turn;
    EXPECT_EQ(gm->tooEasyCheck(), c.easy) << "turn " << c.turn << ", " << c.balls << " balls";
  }
  // A board with a brick in every column is never too easy.
  for (int x = 0; x < 5; ++x) PlaceBrick(x, 1, 1);
  gm->nTurn = 9;
  EXPECT_FALSE(gm->tooEasyCheck());
}

TEST_F(SpineTest, TemplateDrawsFollowTheRunningTotals) {
  // Bricks: the first template whose running total exceeds the draw.
  EXPECT_EQ(GameManager::PickBrickTemplate({2, 0, 1}, 0.0f), 0);
  EXPECT_EQ(GameManager::PickBrickTemplate({2, 0, 1}, 1.99f), 0);
  EXPECT_EQ(GameManager::PickBrickTemplate({2, 0, 1}, 2.0f), 2);  // the weight-0 template is skipped
  // A draw of exactly the total takes the last template that has a weight.
  EXPECT_EQ(GameManager::PickBrickTemplate({2, 0, 1}, 3.0f), 2);
  EXPECT_EQ(GameManager::PickBrickTemplate({2, 1, 0}, 3.0f), 1);
  EXPECT_EQ(GameManager::PickBrickTemplate({0, 0}, 0.0f), -1);
  // Super cells: the first whose running total reaches the draw, so 0 takes the first even at weight 0.
  EXPECT_EQ(GameManager::PickSuperCellTemplate({0, 1, 1}, 0.0f), 0);
  EXPECT_EQ(GameManager::PickSuperCellTemplate({0, 1, 1}, 0.5f), 1);
  EXPECT_EQ(GameManager::PickSuperCellTemplate({0, 1, 1}, 2.0f), 2);
}

TEST_F(SpineTest, BricksTakeTheirNumberLookAndPlaceFromTheBoard) {
  StartBoard();
  LoadWeights({0, 1}, 0, 0);  // only the second shape
  PlaceBrick(0, 0, 5);
  gm->CreateLine();
  std::set<int> numbers;
  for (size_t i = 1; i < gm->cells().size(); ++i) {
    platform::GameObject* item = gm->cells()[i].get();
    EXPECT_EQ(item->name().rfind("Brick1_", 0), 0u) << item->name();
    EXPECT_EQ(item->transform()->parent(), gm->gridContainer->transform());
    EXPECT_EQ(item->transform()->localPosition().y, 0.0f);
    Cell* cell = item->GetComponent<Cell>();
    numbers.insert(cell->_count);
    EXPECT_GE(cell->_count, gm->currentMinCellCount());
    EXPECT_LE(cell->_count, gm->currentMaxCellCount());
  }
  EXPECT_EQ(numbers, (std::set<int>{1, 2}));
  // A brick knocked out leaves the board's list.
  Cell* last = gm->cells().back()->GetComponent<Cell>();
  size_t before = gm->cells().size();
  last->ImmediateDestruction();
  EXPECT_EQ(gm->cells().size(), before - 1);
}

TEST_F(SpineTest, OnlyOneGridUpPickupAtATime) {
  StartBoard();
  DifficultyLevel row;
  row.bricksProbablity = {1, 1};
  row.supperCellsProbablity = {0, 0, 0};
  row.addBallProbability = row.addCoinProbability = row.x2DamageProbability = 1;
  row.gridUpProbability = 1000;  // would win nearly every draw
  difficulty->DifficultyByLevels = {row};
  gm->SetDifficulty(1);
  int gridUps = 0, others = 0;
  for (int i = 0; i < 60; ++i) {
    gm->CreatePowerUp(i % 7, 0);
    platform::GameObject* item = gm->cells().back().get();
    (item->GetComponent<GridUp>() ? gridUps : others) += 1;
  }
  EXPECT_EQ(gridUps, 1);
  EXPECT_EQ(others, 59);
  EXPECT_TRUE(gm->checkIsExistsGridUp());
}

}  // namespace
}  // namespace spine
