// Saves under hostile conditions, through the real binary: a full disk, a read-only folder and a
// data folder that is a file keep the old save intact, tell the player and fail the run; a damaged
// save keeps its sound keys; everything the game itself writes is a key it knows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "game_process.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A save with some progress; the bot's first pickups change it.
const char* const kSave = R"({"version": 1, "ints": {"COINS": 40, "FIRSTTIMEPLAY": 1, "Level": 3,
  "PLAYER_PREFS_BOMBQTY": 2}, "strings": {}})";

class SaveFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.str() + "/data";
    fs::create_directories(data);
    ::chmod(dir.str().c_str(), 0755);
    WriteText(data + "/prefs.json", kSave);
  }
  std::vector<std::string> Bot(const std::string& dataDir) {
    return {"--headless", "--bot", "--seed", "5", "--frames", "1500", "--data-dir", dataDir};
  }
  testsupport::TempDir dir;
  std::string data;
};

TEST_F(SaveFailureTest, AFailingDiskKeepsTheOldSaveAndFailsTheRun) {
  struct Case {
    const char* name;
    GameLimits limits;
    std::function<void()> prepare;
  };
  GameLimits full;
  full.fileSizeLimit = 0;  // every write that grows a file fails, as on a full disk
  GameLimits nobody;
  nobody.asNobody = true;
  const Case cases[] = {
      {"disk full", full, [] {}},
      {"read-only folder", nobody, [&] {
         ::chmod(data.c_str(), 0555);
         ::chmod((data + "/prefs.json").c_str(), 0444);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.prepare();
    GameRun run = RunGame(Bot(data), c.limits);
    ::chmod(data.c_str(), 0755);
    ASSERT_FALSE(run.timedOut);
    EXPECT_NE(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("progress could not be saved"), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(data + "/prefs.json"), kSave);
  }
}

TEST_F(SaveFailureTest, ADataFolderThatIsAFileFailsTheRunClearly) {
  const std::string blocked = dir.str() + "/blocked";
  WriteText(blocked, "not a folder");
  GameRun run = RunGame(Bot(blocked));
  ASSERT_FALSE(run.timedOut);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.signal, 0);
  EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(blocked), "not a folder");
}

TEST_F(SaveFailureTest, ADamagedSaveKeepsItsSoundKeysThroughAWholeRun) {
  WriteText(data + "/prefs.json", R"({"version": 1, "ints": {"COINS": "5", "FIRSTTIMEPLAY": 1,
    "Level": 9999, "PLAYER_PREFS_BOMBQTY": 2, "JUNK": 1}, "strings": {}})");
  GameRun run = RunGame(Bot(data));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The level is held to one past the story's last (every level passed); the bomb stock survives;
  // the bad coins default.
  EXPECT_NE(run.out.find("highest level 31"), std::string::npos) << run.out;
  json saved = json::parse(ReadText(data + "/prefs.json"));
  EXPECT_EQ(saved["ints"]["PLAYER_PREFS_BOMBQTY"], 2);
  EXPECT_FALSE(saved["ints"].contains("JUNK"));
  bool keptAside = false;
  for (const auto& e : fs::directory_iterator(data))
    keptAside |= e.path().filename().string().rfind("prefs.json.broken-", 0) == 0;
  EXPECT_TRUE(keptAside);
}

TEST_F(SaveFailureTest, EveryKeyTheGameWritesIsOneItKeeps) {
  fs::remove(data + "/prefs.json");
  for (int run = 0; run < 2; ++run) ASSERT_EQ(RunGame(Bot(data)).exitCode, 0);
  const std::string log = ReadText(data + "/volleyra.log");
  EXPECT_EQ(log.find("unknown key"), std::string::npos) << log;
  EXPECT_EQ(log.find("were replaced"), std::string::npos) << log;
}

}  // namespace
}  // namespace reliability
