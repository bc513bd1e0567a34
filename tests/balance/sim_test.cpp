// The balance tool: a fight's row is the same for the same seed and player, designer overrides
// reach the fight, and summaries group by player and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "SimData.h"
#include "SimFight.h"
#include "SimSummary.h"
#include "board/BoardData.h"
#include "engine_fixture.h"

using namespace volleyra_sim;

namespace {

std::string Prepared(const testsupport::TempDir& dir, const std::vector<std::string>& sets, std::string overlay = "") {
  std::string error;
  const std::string out = dir.str() + "/data";
  EXPECT_TRUE(SimData::Prepare(Corvane::Volleyra::BoardData::ConfigDir(), overlay, sets, out, error)) << error;
  return out;
}

TEST(SimFightTest, TheSameSeedAndPlayerGiveTheSameRow) {
  testsupport::TempDir dir;
  const std::string data = Prepared(dir, {});
  std::string error;
  for (const FightSpec& fight : {FightSpec{2, 7, "search", 3.0f}, FightSpec{2, 7, "rule", 0.0f}}) {
    FightRow a, b;
    ASSERT_TRUE(SimFight::Run(fight, data, 60LL * 60 * 30, a, error)) << error;
    ASSERT_TRUE(SimFight::Run(fight, data, 60LL * 60 * 30, b, error)) << error;
    EXPECT_EQ(a.Csv(), b.Csv());
    EXPECT_NE(a.outcome, "undecided") << a.Csv();
    EXPECT_GT(a.turns, 0);
  }
}

TEST(SimFightTest, OverridesAndASecondDataFolderReachTheFight) {
  testsupport::TempDir dir;
  // A monster that cannot be beaten in the cap's time keeps nearly all of its health.
  const std::string data = Prepared(dir, {"levels.StartHealth=4000"});
  std::string error;
  FightRow row;
  ASSERT_TRUE(SimFight::Run({1, 3, "search", 0.0f}, data, 60 * 40, row, error)) << error;
  EXPECT_EQ(row.outcome, "undecided");
  EXPECT_GT(row.monsterHealth, 1900);  // level 1 has StartHealth / 2 plus a step

  testsupport::TempDir overlayDir;
  {
    std::ofstream(overlayDir.str() + "/levels.json") << R"({"StepHealth": 1000})";
  }
  const std::string merged = Prepared(dir, {}, overlayDir.str());
  ASSERT_TRUE(SimFight::Run({1, 3, "search", 0.0f}, merged, 60 * 40, row, error)) << error;
  EXPECT_GT(row.monsterHealth, 900);

  struct Bad {
    const char* set;
    const char* mentions;
  };
  for (const Bad& bad : {Bad{"levels.StartHealt=3", "StartHealt"}, Bad{"levels.StartHealth=1.5", "whole"},
                         Bad{"level.StartHealth=3", "level.json"}, Bad{"levels.StartHealth", "FILE.PATH"},
                         Bad{"difficulty.DifficultyByLevels.99.addBallProbability=1", "99"},
                         Bad{"levels.StartHealth=\"x\"", "number"}}) {
    error.clear();
    EXPECT_FALSE(SimData::Prepare(Corvane::Volleyra::BoardData::ConfigDir(), "", {bad.set}, dir.str() + "/bad", error))
        << bad.set;
    EXPECT_NE(error.find(bad.mentions), std::string::npos) << error;
  }
}

// A fight in which no turn ends for the stall time is given up as stuck long before the frame
// cap (here the first volley outlasts a stall time of one game second).
TEST(SimFightTest, AFightInWhichNoTurnEndsStopsAsUndecided) {
  testsupport::TempDir dir;
  const std::string data = Prepared(dir, {});
  std::string error;
  FightRow row;
  ASSERT_TRUE(SimFight::Run({1, 3, "rule", 0.0f}, data, 60LL * 60 * 60, row, error, 1.0)) << error;
  EXPECT_EQ(row.outcome, "undecided");
  EXPECT_EQ(row.turns, 0);
  EXPECT_LT(row.gameSeconds, 10.0);
}

TEST(SimSummaryTest, TheWinIntervalIsWilsons) {
  double lo = 0, hi = 0;
  SimSummary::WinInterval(45, 50, lo, hi);
  EXPECT_NEAR(lo, 0.786, 0.002);
  EXPECT_NEAR(hi, 0.957, 0.002);
}

TEST(SimSummaryTest, SummariesGroupByPlayerAndLevel) {
  std::vector<FightRow> rows;
  for (int i = 0; i < 10; ++i) {
    FightRow r;
    r.level = 4;
    r.bot = "search";
    r.aimError = 1;
    r.outcome = i < 7 ? "won" : "lost";
    r.turns = 10 + i;
    r.gameSeconds = 100 + i;
    rows.push_back(r);
  }
  const std::vector<SummaryRow> s = SimSummary::Summarise(rows);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].fights, 10);
  EXPECT_DOUBLE_EQ(s[0].winRate, 0.7);
  EXPECT_DOUBLE_EQ(s[0].turnsMedian, 14.5);
  EXPECT_DOUBLE_EQ(s[0].lossTurnMedian, 18);  // losses at turns 17, 18, 19
  EXPECT_DOUBLE_EQ(s[0].winTurnMedian, 13);   // wins at turns 10 to 16

  // A row reads back as it was written; Survival's immortal monster leaves its health empty.
  FightRow survival = rows[0];
  survival.level = 0;
  survival.monsterHealth = 2147483000;
  FightRow back;
  ASSERT_TRUE(FightRow::Parse(survival.Csv(), back));
  EXPECT_EQ(back.Csv(), survival.Csv());
  EXPECT_EQ(survival.Csv().find("2147483000"), std::string::npos) << survival.Csv();
}

}  // namespace
