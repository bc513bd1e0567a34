#pragma once
// The difficulty table: one row per story level (row k - 1 for level k) and one for Survival.
#include <vector>

#include "platform/core/engine.h"

// One row of the table.
struct DifficultyLevel {
  float addBallProbability = 1;
  float addCoinProbability = 1;
  float gridUpProbability = 1;
  float x2DamageProbability = 1;
  int nTurnToUpgradeMinCellCount = 0;
  int nTurnToUpgradeMaxCellCount = 0;
  int upgradeMinCellCount = 0;
  int upgradeMaxCellCount = 0;
  // Every so many turns the amount added to the largest number grows by one (0: never), so the
  // numbers accelerate instead of growing at one pace: Survival ends within a band of turns.
  int nTurnToRaiseUpgradeMaxCellCount = 0;
  // A gentler opening: entry k - 1 scales the bricks' share of the line made in turn k (the
  // columns it frees go to pickups and super cells by their weights); later lines keep the row's.
  std::vector<float> firstLinesBricksScale;
  std::vector<float> bricksProbablity;
  std::vector<float> supperCellsProbablity;
};

class DifficultyConfig : public platform::ComponentOf<DifficultyConfig> {
 public:
  std::vector<DifficultyLevel> DifficultyByLevels;
  DifficultyLevel DifficultySurvival;
};
