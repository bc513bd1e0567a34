// Difficulty rows: loading with the shop's upgrades, and the brick number range over a game.
#include <algorithm>
#include <array>

#include "board/Utils.h"
#include "spine_fixture.h"

namespace spine {
namespace {

using namespace Corvane::Volleyra;

// One weight serves all four pickups, while weight i of supers goes with entry i of the board's
// superCells. Fields not set here, such as the growth periods, keep the defaults of
// DifficultyLevel.
DifficultyLevel Row(float pickups, std::vector<float> bricks, std::vector<float> supers) {
  DifficultyLevel row;
  row.addBallProbability = row.addCoinProbability = row.gridUpProbability = row.x2DamageProbability = pickups;
  row.bricksProbablity = std::move(bricks);
  row.supperCellsProbablity = std::move(supers);
  return row;
}

TEST_F(SpineTest, RowsLoadWithTheBoughtUpgradesAddedByKind) {
  BoardOptions o;
  // The bomb comes first: its step follows its type, not its place.
  o.superCells = {SuperCellType::BOMB, SuperCellType::HLAZER, SuperCellType::VLAZER};
  StartBoard(o);
  // Each step is a different power of two, so a step added to the wrong kind shows up in the sums
  // below.
  gm->addBallProbably_Step = 0.5f;
  gm->addCoinProbably_Step = 0.25f;
  gm->bombProbably_Step = 1.0f;
  gm->hLazerProbably_Step = 2.0f;
  gm->vLazerProbably_Step = 4.0f;
  gm->x2DamageProbably_Step = 8.0f;
  gm->gridUpProbably_Step = 16.0f;
  Utils::SetAddBallProbablyQty(7);  // reads as 5
  Utils::SetAddCoinProbablyQty(2);
  Utils::SetBombProbablyQty(1);
  Utils::SetHLazerProbablyQty(0);
  Utils::SetVLazerProbablyQty(3);

  DifficultyLevel row = Row(1, {3, 1}, {0.5f, 0.5f, 0.5f});
  row.nTurnToUpgradeMinCellCount = 4;
  row.upgradeMaxCellCount = 3;
  // Levels count from 1, so SetDifficulty(2) takes index 1. The nines in front show up if the
  // wrong row is read.
  difficulty->DifficultyByLevels = {Row(9, {9, 9}, {9, 9, 9}), row};
  difficulty->DifficultySurvival = Row(2, {1, 1}, {0, 0, 0});

  gm->SetDifficulty(2);
  EXPECT_TRUE(Logged("SetDifficulty: 2"));
  // Row weight plus quantity times step: 1 + 5 x 0.5 = 3.5 for balls, 1 + 2 x 0.25 = 1.5 for
  // coins. No x2 or grid-up quantity has been set yet, so both stay at 1.
  EXPECT_FLOAT_EQ(gm->addBallProbability(), 3.5f);
  EXPECT_FLOAT_EQ(gm->addCoinProbability(), 1.5f);
  EXPECT_FLOAT_EQ(gm->x2DamageProbability(), 1.0f);
  EXPECT_FLOAT_EQ(gm->gridUpProbability(), 1.0f);
  // In template order: BOMB 0.5 + 1 x 1, HLAZER 0.5 + 0 x 2, VLAZER 0.5 + 3 x 4.
  EXPECT_EQ(gm->superCellProbabilities, (std::vector<float>{1.5f, 0.5f, 12.5f}));
  EXPECT_EQ(gm->brickProbabilities, (std::vector<float>{3, 1}));
  EXPECT_EQ(gm->nTurnToUpgradeMinCellCount, 4);
  EXPECT_EQ(gm->upgradeMaxCellCount, 3);

  // A purchase during the game changes nothing until the next row is loaded.
  Utils::SetX2ProbablyQty(1);
  gm->CreateLine();
  EXPECT_FLOAT_EQ(gm->x2DamageProbability(), 1.0f);
  // Drops the line that SetDifficulty(2) logged, which would otherwise answer the search below.
  logs.clear();
  gm->SetDefaultSurvivalDifficult();
  EXPECT_FALSE(Logged("SetDifficulty"));
  // The new row takes in the purchase: 2 + 1 x 8 = 10.
  EXPECT_FLOAT_EQ(gm->x2DamageProbability(), 10.0f);
  EXPECT_FLOAT_EQ(gm->addBallProbability(), 4.5f);
  EXPECT_EQ(gm->superCellProbabilities, (std::vector<float>{1.0f, 0.0f, 12.0f}));
  gm->updateProbability();
  EXPECT_FLOAT_EQ(gm->powerUpProbability(), 4.5f + 2.5f + 10.0f + 2.0f);
  // The pickups make 19; the bricks' 1 + 1 and the super cells' 1 + 0 + 12 bring the total to 34.
  EXPECT_FLOAT_EQ(gm->maxSpawnProbability(), gm->powerUpProbability() + 2.0f + 13.0f);
}

TEST_F(SpineTest, UnknownLevelKeepsTheWeightsInForce) {
  StartBoard();
  difficulty->DifficultyByLevels = {Row(2, {1, 1}, {1, 1, 1})};
  gm->SetDifficulty(1);
  // With a single row, 2 lies past the end and 0 before the start.
  gm->SetDifficulty(2);
  gm->SetDifficulty(0);
  EXPECT_TRUE(ErrorLogged("no difficulty row for level 2"));
  EXPECT_TRUE(ErrorLogged("no difficulty row for level 0"));
  EXPECT_FLOAT_EQ(gm->addBallProbability(), 2.0f);
}

TEST_F(SpineTest, NumberRangeWidensOnItsSchedule) {
  StartBoard();
  DifficultyLevel row = Row(1, {1, 1}, {0, 0, 0});
  // The smallest gains 1 on turns 3 and 6, the largest 2 on turns 2, 4 and 6, so both ends move
  // together on turn 6.
  row.nTurnToUpgradeMinCellCount = 3;
  row.nTurnToUpgradeMaxCellCount = 2;
  row.upgradeMinCellCount = 1;
  row.upgradeMaxCellCount = 2;
  difficulty->DifficultyByLevels = {row};
  gm->SetDifficulty(1);
  gm->StartGame();  // the first line (turn 1) has been drawn
  EXPECT_EQ(gm->currentMinCellCount(), 1);
  EXPECT_EQ(gm->currentMaxCellCount(), 2);
  // After the line of each turn: (turn, smallest, largest).
  const std::vector<std::array<int, 3>> after = {{2, 1, 4}, {3, 2, 4}, {4, 2, 6}, {5, 2, 6}, {6, 3, 8}};
  for (auto [turn, lo, hi] : after) {
    StepSeconds(0.6f);
    player->TurnEnded.Invoke();
    // ASSERT, not EXPECT: once the turn count is off or the game has ended, the rest of the table
    // no longer applies.
    ASSERT_EQ(gm->nTurn, turn);
    RunTurn();
    ASSERT_TRUE(gm->IsStarted);
    EXPECT_EQ(gm->currentMinCellCount(), lo) << "after turn " << turn;
    EXPECT_EQ(gm->currentMaxCellCount(), hi) << "after turn " << turn;
  }
  // A new game starts from the start range again.
  gm->StartGame();
  EXPECT_EQ(gm->currentMinCellCount(), 1);
  EXPECT_EQ(gm->currentMaxCellCount(), 2);
}

TEST_F(SpineTest, PeriodOfZeroNeverRaisesAndOneRaisesEveryLine) {
  StartBoard();
  DifficultyLevel row = Row(1, {1, 1}, {0, 0, 0});
  // A period of 0 switches growth off, even with a step of 5.
  row.nTurnToUpgradeMinCellCount = 0;
  row.nTurnToUpgradeMaxCellCount = 1;
  row.upgradeMinCellCount = 5;
  row.upgradeMaxCellCount = 1;
  difficulty->DifficultyByLevels = {row};
  gm->SetDifficulty(1);
  for (int n = 1; n <= 4; ++n) {
    gm->nTurn = n;
    gm->UpgradeDifficulty();
  }
  EXPECT_EQ(gm->currentMinCellCount(), 1);
  // Four raises of 1 on the start value: 2 + 4 = 6.
  EXPECT_EQ(gm->currentMaxCellCount(), 6);
}

// The largest number's step grows by one every three turns: at turns 2, 4, 6 and 8 it adds
// 1 + turn / 3, that is 1, 2, 3 and 3.
TEST_F(SpineTest, ARaisedStepMakesTheLargestNumberAccelerate) {
  StartBoard();
  DifficultyLevel row = Row(1, {1, 1}, {0, 0, 0});
  row.nTurnToUpgradeMinCellCount = 4;
  row.nTurnToUpgradeMaxCellCount = 2;
  row.upgradeMinCellCount = 1;
  row.upgradeMaxCellCount = 1;
  row.nTurnToRaiseUpgradeMaxCellCount = 3;
  difficulty->DifficultySurvival = row;
  gm->SetDefaultSurvivalDifficult();
  const int start = gm->currentMaxCellCount();
  std::vector<int> gains;
  for (int n = 1, last = start; n <= 8; ++n) {
    gm->nTurn = n;
    gm->UpgradeDifficulty();
    if (n % 2 == 0) gains.push_back(gm->currentMaxCellCount() - last), last = gm->currentMaxCellCount();
  }
  EXPECT_EQ(gains, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(gm->currentMinCellCount(), 1 + 2);  // the smallest number keeps its pace
}

// The opening's scale lowers the bricks' share of its lines only: a scale of 0 leaves the line of
// turn 2 to pickups, and the line after the list draws bricks at the row's share again.
TEST_F(SpineTest, FirstLinesBricksScaleLightensOnlyTheOpeningLines) {
  StartBoard();
  DifficultyLevel row = Row(1, {50, 50}, {0, 0, 0});
  row.firstLinesBricksScale = {1, 0};
  difficulty->DifficultySurvival = row;
  gm->SetDefaultSurvivalDifficult();
  auto bricksInLine = [&](int turn) {
    gm->nTurn = turn;
    gm->CreateLine();
    return std::count(gm->lastLine().begin(), gm->lastLine().end(), "br");
  };
  EXPECT_EQ(bricksInLine(1), gm->numberOfColumn - 1);  // a bare board is too easy: bricks all but one
  EXPECT_EQ(bricksInLine(2), 0);
  EXPECT_GE(bricksInLine(3), gm->numberOfColumn - 2);
  EXPECT_FLOAT_EQ(gm->maxCellProbability(), 100.0f);  // the template draw keeps the row's weights
}

}  // namespace
}  // namespace spine
