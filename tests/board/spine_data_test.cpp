// Designer data: the shipped files load and make a sound table; a broken file names itself and the
// field at fault.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "board/BoardData.h"
#include "board/GameConfig.h"
#include "spine_fixture.h"

namespace spine {
namespace {

using namespace Corvane::Volleyra;
using nlohmann::json;

constexpr int kStoryLevels = 30;

json ReadShipped(const char* file) {
  std::ifstream in(BoardData::PathOf(file));
  return json::parse(in);
}

class SpineDataTest : public SpineTest {
 protected:
  DifficultyShape shape() const { return {5, 3, kStoryLevels, 1, 2}; }
  std::string Write(const char* file, const json& j) {
    std::string path = dataDir.str() + "/" + file;
    std::ofstream(path) << j.dump(2);
    return path;
  }
  // Loads a shipped file after `edit`, expecting the error to name the file and `field`.
  void ExpectError(const char* file, const std::function<void(json&)>& edit, const std::string& field) {
    json j = ReadShipped(file);
    edit(j);
    std::string path = Write(file, j);
    try {
      GameConfig config;
      DifficultyConfig table;
      if (std::string(file) == BoardData::EconomyFile) BoardData::LoadEconomy(path, config);
      else if (std::string(file) == BoardData::BoardFile) BoardData::LoadBoard(path);
      else BoardData::LoadDifficulty(path, table, shape());
      ADD_FAILURE() << file << ": no error for " << field;
    } catch (const BoardDataError& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_EQ(e.field(), field);
      std::string what = e.what();
      EXPECT_NE(what.find(file), std::string::npos) << what;
      EXPECT_NE(what.find(field), std::string::npos) << what;
    }
  }
};

TEST_F(SpineDataTest, ShippedDataLoadsIntoASoundRisingTable) {
  GameConfig config;
  BoardData::LoadEconomy(BoardData::PathOf(BoardData::EconomyFile), config);
  EXPECT_GT(config.continueCost, 0);
  EXPECT_GT(config.UnlockSurvivalAtLevel, 1);
  EXPECT_FALSE(config.PackageName.empty());

  BoardSettings board = BoardData::LoadBoard(BoardData::PathOf(BoardData::BoardFile));
  EXPECT_EQ(board.brickProbabilities.size(), 5u);
  EXPECT_EQ(board.superCellProbabilities.size(), 3u);
  EXPECT_EQ(board.cellColors.size(), board.cellEmissionColors.size());
  EXPECT_GT(board.fastSpeed, board.speed);

  DifficultyConfig table;
  DifficultyShape s{board.brickProbabilities.size(), board.superCellProbabilities.size(), kStoryLevels,
                    board.startMinCellCount, board.startMaxCellCount};
  BoardData::LoadDifficulty(BoardData::PathOf(BoardData::DifficultyFile), table, s);
  ASSERT_GE(table.DifficultyByLevels.size(), static_cast<size_t>(kStoryLevels));
  // Past the forgiving levels a fight opens lighter than its row: the line of turn 2 has fewer bricks.
  ASSERT_GE(table.DifficultyByLevels[5].firstLinesBricksScale.size(), 2u);
  EXPECT_LT(table.DifficultyByLevels[5].firstLinesBricksScale[1], 1.0f);

  // The monster's health steps up at levels 6, 11, 16 and 21, so a row there may ease to keep the
  // longer fight winnable; within each stretch of levels sharing a health line the numbers never
  // grow slower.
  auto sameHealthLine = [](size_t level) { return level != 6 && level != 11 && level != 16 && level != 21; };
  // The largest brick number grows at least as fast on every later level, over a 40-turn game.
  auto largestAfter = [&](const DifficultyLevel& row, int turns) {
    int hi = board.startMaxCellCount;
    for (int n = 1; n <= turns; ++n)
      if (row.nTurnToUpgradeMaxCellCount > 0 && n % row.nTurnToUpgradeMaxCellCount == 0) hi += row.upgradeMaxCellCount;
    return hi;
  };
  for (size_t i = 1; i < table.DifficultyByLevels.size(); ++i) {
    if (!sameHealthLine(i + 1)) continue;
    EXPECT_GE(largestAfter(table.DifficultyByLevels[i], 40), largestAfter(table.DifficultyByLevels[i - 1], 40))
        << "level " << i + 1;
  }
  EXPECT_GT(largestAfter(table.DifficultyByLevels.back(), 40), largestAfter(table.DifficultyByLevels.front(), 40));

  // Pressure after 20 turns: brick health a line brings against the balls the add-ball pickups gave.
  // The last level must be clearly harder than the first. Level to level the rows need not harden:
  // the monster's health grows within a stretch too, and each row is tuned against what the bot
  // fights measured (balance-goals.json), so a row may ease where its longer fight asks for it.
  auto pressure = [&](const DifficultyLevel& row) {
    float bricks = 0, supers = 0;
    for (float w : row.bricksProbablity) bricks += w;
    for (float w : row.supperCellsProbablity) supers += w;
    float pickups = row.addBallProbability + row.addCoinProbability + row.gridUpProbability + row.x2DamageProbability;
    float total = bricks + pickups + supers;
    const int turns = 20;
    int lo = board.startMinCellCount, hi = board.startMaxCellCount;
    for (int n = 1; n <= turns; ++n) {
      if (row.nTurnToUpgradeMinCellCount > 0 && n % row.nTurnToUpgradeMinCellCount == 0) lo += row.upgradeMinCellCount;
      if (row.nTurnToUpgradeMaxCellCount > 0 && n % row.nTurnToUpgradeMaxCellCount == 0) hi += row.upgradeMaxCellCount;
    }
    float health = 7 * bricks / total * (lo + hi) * 0.5f;
    float balls = 1 + 7 * row.addBallProbability / total * turns;
    return health / balls;
  };
  EXPECT_GT(pressure(table.DifficultyByLevels.back()), 1.5f * pressure(table.DifficultyByLevels.front()));
}

TEST_F(SpineDataTest, MissingOrMistypedFieldNamesTheFileAndTheField) {
  ExpectError(BoardData::EconomyFile, [](json& j) { j.erase("continueCost"); }, "/continueCost");
  ExpectError(BoardData::EconomyFile, [](json& j) { j["bombItemPrice"] = "forty"; }, "/bombItemPrice");
  ExpectError(BoardData::EconomyFile, [](json& j) { j["rewardedVideoAmount"] = 2.5; }, "/rewardedVideoAmount");
  ExpectError(BoardData::EconomyFile, [](json& j) { j["PackageName"] = 7; }, "/PackageName");
  ExpectError(BoardData::BoardFile, [](json& j) { j["speed"] = "fast"; }, "/speed");
  ExpectError(BoardData::BoardFile, [](json& j) { j["cellColors"][2] = "#12345"; }, "/cellColors/2");
  ExpectError(BoardData::BoardFile, [](json& j) { j["upgradeSteps"].erase("bombProbably_Step"); },
              "/upgradeSteps/bombProbably_Step");
  ExpectError(BoardData::BoardFile, [](json& j) { j["cellEmissionColors"].erase(0); }, "/cellEmissionColors");
  ExpectError(BoardData::DifficultyFile, [](json& j) { j["DifficultyByLevels"][3].erase("bricksProbablity"); },
              "/DifficultyByLevels/3/bricksProbablity");
  ExpectError(BoardData::DifficultyFile, [](json& j) { j["DifficultyByLevels"][0]["supperCellsProbablity"] = {1, 1}; },
              "/DifficultyByLevels/0/supperCellsProbablity");
  ExpectError(BoardData::DifficultyFile, [](json& j) { j["DifficultySurvival"]["gridUpProbability"] = -1; },
              "/DifficultySurvival/gridUpProbability");
  ExpectError(BoardData::DifficultyFile, [](json& j) { j["DifficultyByLevels"].erase(29); }, "/DifficultyByLevels");
  ExpectError(BoardData::DifficultyFile, [](json& j) { j["DifficultyByLevels"][7]["firstLinesBricksScale"][1] = "half"; },
              "/DifficultyByLevels/7/firstLinesBricksScale/1");
  // A row whose smallest number would overtake the largest keeps the range from inverting.
  ExpectError(BoardData::DifficultyFile,
              [](json& j) {
                j["DifficultyByLevels"][4]["nTurnToUpgradeMinCellCount"] = 1;
                j["DifficultyByLevels"][4]["upgradeMinCellCount"] = 3;
              },
              "/DifficultyByLevels/4");
}

// The order test reasons over one common period of both ends' growth; it must agree with
// walking the game turn by turn, for steps that never come, coincide or drift apart.
TEST(RangeOrderTest, AgreesWithAWalkThroughEveryTurn) {
  auto walk = [](int lo, int hi, const DifficultyLevel& row, int turns) {
    for (int n = 1; n <= turns; ++n) {
      if (row.nTurnToUpgradeMinCellCount > 0 && n % row.nTurnToUpgradeMinCellCount == 0) lo += row.upgradeMinCellCount;
      if (row.nTurnToUpgradeMaxCellCount > 0 && n % row.nTurnToUpgradeMaxCellCount == 0) hi += row.upgradeMaxCellCount;
      if (lo > hi) return false;
    }
    return true;
  };
  int differ = 0, refused = 0;
  for (int everyLo = 0; everyLo <= 7; ++everyLo)
    for (int everyHi = 0; everyHi <= 7; ++everyHi)
      for (int stepLo = 0; stepLo <= 3; ++stepLo)
        for (int stepHi = 0; stepHi <= 3; ++stepHi)
          for (auto [lo, hi] : {std::pair{1, 2}, {3, 3}, {5, 2}})
            for (int turns : {1, 6, 43, 300}) {
              DifficultyLevel row;
              row.nTurnToUpgradeMinCellCount = everyLo;
              row.nTurnToUpgradeMaxCellCount = everyHi;
              row.upgradeMinCellCount = stepLo;
              row.upgradeMaxCellCount = stepHi;
              const bool expected = walk(lo, hi, row, turns);
              refused += expected ? 0 : 1;
              if (BoardData::RangeStaysOrdered(lo, hi, row, turns) != expected && ++differ < 5)
                ADD_FAILURE() << "every " << everyLo << "/" << everyHi << " step " << stepLo << "/" << stepHi << " start "
                              << lo << "-" << hi << " over " << turns << " turns";
            }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(refused, 1000);  // the grid holds both answers in plenty
}

TEST_F(SpineDataTest, UnreadableFileIsNamed) {
  std::string path = dataDir.str() + "/board.json";
  std::ofstream(path) << "{ \"speed\": 1,";
  try {
    BoardData::LoadBoard(path);
    ADD_FAILURE() << "no error";
  } catch (const BoardDataError& e) {
    EXPECT_EQ(e.file(), "board.json");
    EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
  }
  EXPECT_THROW(BoardData::LoadBoard(dataDir.str() + "/none.json"), BoardDataError);
}

}  // namespace
}  // namespace spine
