// The designer's goals: a goals file is schema-checked, each goal is judged on made-up fights
// where the answer is known, and the tuner's own arithmetic finds what it is meant to.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "SimGoals.h"
#include "SimTune.h"
#include "board/BoardData.h"
#include "engine_fixture.h"

using namespace volleyra_sim;

namespace {

const char* kPlayers = R"("Players": [{"Name": "casual", "Bot": "search", "AimError": 3},
                                      {"Name": "practised", "Bot": "search", "AimError": 1}])";

std::string Write(const testsupport::TempDir& dir, const std::string& goals) {
  const std::string path = dir.str() + "/goals.json";
  std::ofstream(path) << "{" << kPlayers << R"(, "Goals": [)" << goals << "]}";
  return path;
}

void Add(std::vector<FightRow>& rows, int level, float aim, int won, int lost, int wonTurns, int lostTurns) {
  for (int i = 0; i < won + lost; ++i) {
    FightRow r;
    r.level = level;
    r.seed = static_cast<unsigned>(i + 1);
    r.bot = "search";
    r.aimError = aim;
    r.outcome = i < won ? "won" : "lost";
    r.turns = i < won ? wonTurns : lostTurns;
    rows.push_back(r);
  }
}

TEST(SimGoalsTest, TheShippedGoalsAndBrokenOnesAreRead) {
  SimGoals goals;
  std::string error;
  ASSERT_TRUE(SimGoals::Load(Corvane::Volleyra::BoardData::ConfigDir() + "/balance-goals.json", goals, error)) << error;
  EXPECT_FALSE(goals.goals().empty());

  testsupport::TempDir dir;
  struct Bad {
    const char* goals;
    const char* mentions;
  };
  for (const Bad& bad : {Bad{R"({"Player": "casual", "Levels": [1, 5], "WinRate": [0.9, 1.2]})", "Goals/0"},
                         Bad{R"({"Player": "casual", "Levels": [1, 5], "Winrate": [0.9, 1]})", "Goals/0"},
                         Bad{R"({"Player": "nobody", "Levels": [1, 5], "WinRate": [0.9, 1]})", "nobody"},
                         Bad{R"({"Player": "casual", "Levels": [5, 1], "WinRate": [0.9, 1]})", "Levels"},
                         Bad{R"({"Player": "casual", "Levels": [1, 5], "WinRate": [1, 0.9]})", "band"}}) {
    error.clear();
    EXPECT_FALSE(SimGoals::Load(Write(dir, bad.goals), goals, error)) << bad.goals;
    EXPECT_NE(error.find(bad.mentions), std::string::npos) << error;
  }

  // How many fights a check plays is the file's too, and a count below one is refused.
  const std::string path = dir.str() + "/seeds.json";
  const std::string goal = R"("Goals": [{"Player": "casual", "Levels": [1, 5], "WinRate": [0.9, 1]}])";
  std::ofstream(path) << "{\"Seeds\": 480, " << kPlayers << ", " << goal << "}";
  ASSERT_TRUE(SimGoals::Load(path, goals, error)) << error;
  EXPECT_EQ(goals.seeds(), 480);
  std::ofstream(path) << "{\"Seeds\": 0, " << kPlayers << ", " << goal << "}";
  error.clear();
  EXPECT_FALSE(SimGoals::Load(path, goals, error));
  EXPECT_NE(error.find("Seeds"), std::string::npos) << error;
}

TEST(SimGoalsTest, EachGoalIsMetOrMissedByItsFigure) {
  testsupport::TempDir dir;
  SimGoals goals;
  std::string error;
  ASSERT_TRUE(SimGoals::Load(Write(dir, R"(
      {"Player": "casual", "Levels": [1, 3], "WinRate": [0.9, 1]},
      {"Player": "casual", "Levels": [1, 3], "TurnsMedian": [9, 10]},
      {"Player": "casual", "Levels": [1, 4], "LargestStep": 0.25},
      {"Player": "casual", "Levels": [1, 4], "LongestPlateau": {"Levels": 2, "Turns": 1}},
      {"Player": "casual", "Levels": [2, 4], "EarlyLosses": {"ByTurn": 9, "AtMost": 0.1}},
      {"Player": "practised", "Survival": {"Turns": [50, 150], "AtLeast": 0.7}},
      {"Player": "practised", "Levels": [1, 1], "WinRate": [0, 1]})"),
                              goals, error))
      << error;
  std::vector<FightRow> rows;
  Add(rows, 1, 3, 19, 1, 9, 7);    // 0.95 in 9 turns
  Add(rows, 2, 3, 17, 3, 10, 20);  // 0.85 in 10: below its band; the step 1-2 is 0.10
  Add(rows, 3, 3, 20, 0, 10, 0);   // 1.00 in 10: levels 1-3 at 9, 10, 10 are one plateau of 3
  Add(rows, 4, 3, 10, 10, 14, 8);  // 0.50: a step of 0.5; its 10 losses come by turn 8
  // Survival: 8 of 10 runs end inside 50-150 turns; one past it, one still going at the cap.
  Add(rows, 0, 1, 0, 8, 0, 80);
  Add(rows, 0, 1, 0, 1, 0, 200);
  Add(rows, 0, 1, 0, 1, 0, 0);
  rows.back().outcome = "undecided";
  rows.back().turns = 120;
  const std::vector<GoalResult> results = goals.Check(rows);
  ASSERT_EQ(results.size(), 7u);
  struct Want {
    bool met;
    double value;
    const char* where;
  };
  const Want want[] = {{false, 0.85, "level 2"}, {true, 9, "level 1"},  {false, 0.5, "levels 3-4"},
                       {false, 3, "levels 1-3"}, {false, 10.0 / 13, "10 of 13"}, {true, 0.8, "8 of 10"}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(results[i].Line());
    EXPECT_TRUE(results[i].measured);
    EXPECT_EQ(results[i].met, want[i].met);
    EXPECT_NEAR(results[i].value, want[i].value, 1e-9);
    EXPECT_NE(results[i].where.find(want[i].where), std::string::npos) << results[i].where;
    if (results[i].goal->kind != Goal::Kind::LongestPlateau) {
      EXPECT_LE(results[i].lo, results[i].value);
      EXPECT_GE(results[i].hi, results[i].value);
    }
  }
  // The practised player played no story level: not measured.
  EXPECT_FALSE(results[6].measured);
  EXPECT_NE(results[6].Line().find("not played"), std::string::npos);
}

TEST(SimTuneTest, TheSearchsArithmetic) {
  // Per-level targets run straight between the levels the goals pin, and stay flat beyond.
  const std::vector<double> pinned = {NAN, 10, NAN, NAN, 40, NAN};
  EXPECT_EQ(SimTune::Interpolate(pinned, 6), (std::vector<double>{10, 10, 20, 30, 40, 40}));

  // Smoothing spreads a spike over its neighbours; the ends fold in.
  EXPECT_EQ(SimTune::Smooth({1, 2, 3}), (std::vector<double>{1.25, 2, 2.75}));
  EXPECT_EQ(SimTune::Smooth({0, 4, 0}), (std::vector<double>{1, 2, 1}));

  // A plateau: medians within the tolerance of each other, however they wander inside it.
  size_t start = 0;
  EXPECT_EQ(SimGoals::LongestPlateau({9, 9, 10, 12, 13, 12.5, 13, 16}, 1, start), 4);
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(SimGoals::LongestPlateau({9, 10, 11, 12}, 1, start), 2);
}

}  // namespace
