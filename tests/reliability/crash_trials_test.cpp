// A headless bot run killed with SIGKILL at random moments, over and over on one data folder: the
// save is always whole, and nothing it had reached goes backwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "engine_fixture.h"
#include "game_process.h"
#include "trials.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Keys that only ever grow while the bot plays.
const char* const kNeverBackwards[] = {"Level", "FIRSTTIMEPLAY", "BEST_SCORE", "UPDATED_SMT", "OPENED_REWARD"};

TEST(CrashTrials, ASaveKilledAtAnyMomentIsWholeAndNeverGoesBackwards) {
  testsupport::TempDir dir;
  const std::string data = dir.str() + "/data";
  const std::string save = data + "/prefs.json";
  std::mt19937 rng(20261223u);
  std::map<std::string, long long> reached;
  // Kill moments are drawn over the length of a whole run of the same seed on this machine, so the
  // kills land mid-fight however fast or loaded the machine is and however long that seed's fight
  // lasts (a whole headless fight takes a few tens of milliseconds, about as long as the start).
  // The runs timed come after a first one in their folder, like every trial after the first: a
  // first start also checks every designer file. The shorter of two is taken: one run slowed by a
  // burst of load elsewhere would draw kill moments past the end of the fight.
  const std::string paceDir = dir.str() + "/pace";
  ASSERT_EQ(RunGame({"--headless", "--bot", "--seed", "0", "--data-dir", paceDir}).exitCode, 0);
  auto wholeRunMs = [&](int seed) {
    auto best = std::chrono::milliseconds::max();
    for (int i = 0; i < 2; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      GameRun whole = RunGame({"--headless", "--bot", "--seed", std::to_string(seed), "--data-dir", paceDir});
      EXPECT_FALSE(whole.timedOut);
      EXPECT_EQ(whole.exitCode, 0) << whole.err;
      best = std::min(best, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0));
    }
    return static_cast<int>(best.count());
  };
  constexpr int kEarliest = 10;
  int killed = 0, saves = 0;
  // A burst of load elsewhere can make a run finish before its kill moment; such a trial still
  // checks the save, and more trials follow until over half of the wanted number were kills.
  auto wantMore = [&](int trial) {
    return trial < g_crashTrials || (killed <= g_crashTrials / 2 && trial < 4 * g_crashTrials);
  };
  for (int trial = 0; wantMore(trial); ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    GameLimits limits;
    const int latest = std::max(kEarliest + 5, wholeRunMs(trial) * 9 / 10);
    limits.killAfterMs = std::uniform_int_distribution<int>(kEarliest, latest)(rng);
    GameRun run = RunGame({"--headless", "--bot", "--seed", std::to_string(trial), "--data-dir", data}, limits);
    ASSERT_FALSE(run.timedOut);
    if (run.signal == SIGKILL) ++killed;
    else ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    if (!fs::exists(data)) continue;  // killed before the game made its folder
    for (const auto& e : fs::directory_iterator(data))
      ASSERT_EQ(e.path().filename().string().find(".broken-"), std::string::npos)
          << "the store set a save aside:\n" << ReadText(data + "/volleyra.log") << run.err;
    if (!fs::exists(save)) continue;  // killed before the first write
    ++saves;
    json doc;
    ASSERT_NO_THROW(doc = json::parse(ReadText(save))) << ReadText(save);
    ASSERT_TRUE(doc.is_object());
    ASSERT_TRUE(doc["ints"].is_object());
    for (const auto& [key, v] : doc["ints"].items()) ASSERT_TRUE(v.is_number_integer()) << key;
    for (const char* key : kNeverBackwards) {
      if (!doc["ints"].contains(key)) {
        EXPECT_EQ(reached.count(key), 0u) << key << " vanished";
        continue;
      }
      const long long now = doc["ints"][key].get<long long>();
      if (reached.count(key)) {
        EXPECT_GE(now, reached[key]) << key;
      }
      reached[key] = now;
    }
  }
  // The trials must have hit running games that had saved something.
  EXPECT_GT(killed, g_crashTrials / 2);
  EXPECT_GT(saves, 0);
  RecordProperty("killed", killed);
}

}  // namespace
}  // namespace reliability
