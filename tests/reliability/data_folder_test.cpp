// The data folder against what else may be there: a second copy of the game playing on the same
// folder, and files that are not what their names claim (a FIFO, a link).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine_fixture.h"
#include "game_process.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two games play on one folder at once, each restarted as soon as it ends. Only the copy holding
// the folder saves: no value on disk ever goes backwards, and no run fails its save.
TEST(DataFolder, TwoCopiesPlayingAtOnceNeverTakeProgressBackwards) {
  testsupport::TempDir dir;
  const std::string data = dir.str() + "/data";
  const std::string save = data + "/prefs.json";
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<GameRun> runs;
  auto play = [&](int copy) {
    for (int n = 0; !stop; ++n) {
      GameRun r = RunGame({"--headless", "--bot", "--seed", std::to_string(copy * 1000 + n), "--data-dir", data});
      std::lock_guard lock(mutex);
      runs.push_back(std::move(r));
    }
  };
  // Values that only ever grow while the bots play.
  const char* const grows[] = {"Level", "FIRSTTIMEPLAY", "BEST_SCORE", "UPDATED_SMT", "OPENED_REWARD"};
  std::map<std::string, long long> reached;
  int backwards = 0, reads = 0;
  std::thread a(play, 1), b(play, 2);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    json doc = json::parse(ReadText(save), nullptr, false);
    if (!doc.is_object() || !doc["ints"].is_object()) continue;  // not written yet
    ++reads;
    for (const char* key : grows) {
      if (!doc["ints"].contains(key)) continue;
      const long long now = doc["ints"][key].get<long long>();
      if (reached.count(key) && now < reached[key]) ++backwards;
      reached[key] = std::max(reached[key], now);
    }
  }
  stop = true;
  a.join();
  b.join();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(backwards, 0);
  int lockedOut = 0;
  for (const GameRun& r : runs) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (r.err.find("another copy of the game is using") != std::string::npos) ++lockedOut;
  }
  EXPECT_GT(lockedOut, 0) << "the two copies never overlapped";
  RecordProperty("runs", static_cast<int>(runs.size()));
  RecordProperty("lockedOut", lockedOut);
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find(".broken-"), std::string::npos) << name;
    EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
  }
}

// A save or log that is a FIFO must not hang the start in open(); one that is a link must not
// have its target written.
TEST(DataFolder, ASaveOrLogThatIsNotARegularFileIsNeitherWaitedOnNorFollowed) {
  struct Case {
    const char* name;
    const char* file;
    bool fifo;  // else a link to a file outside the folder
  } cases[] = {
      {"prefs.json is a FIFO", "prefs.json", true},
      {"volleyra.log is a FIFO", "volleyra.log", true},
      {"prefs.json is a link", "prefs.json", false},
      {"volleyra.log is a link", "volleyra.log", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const std::string data = dir.str() + "/data";
    fs::create_directories(data);
    const std::string path = data + "/" + c.file;
    const std::string target = dir.str() + "/elsewhere.txt";
    const std::string kept = "somebody else's file\n";
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      WriteText(target, kept);
      fs::create_symlink(target, path);
    }
    GameLimits limits;
    limits.timeoutMs = 20000;
    GameRun run = RunGame({"--headless", "--bot", "--seed", "3", "--data-dir", data}, limits);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (!c.fifo) {
      EXPECT_EQ(ReadText(target), kept);
    }
    // The progress of the run is saved in a file of the game's own.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + "/prefs.json")));
  }
}

}  // namespace
}  // namespace reliability
