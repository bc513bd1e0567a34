#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/log.h"
#include "platform/device/atomic_file.h"
#include "platform/prefs/data_folder_lock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"

namespace fs = std::filesystem;
using platform::Engine;
using platform::PlayerPrefs;
using platform::PrefsStore;

namespace {

class PrefsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Debug::SetEchoToStderr(false);
    // The sink holds a pointer to this fixture, so TearDown must remove it before the object goes.
    // Each line is copied into a string because a view does not own its text.
    sink_ = platform::Debug::AddSink([this](bool isError, std::string_view line) {
      if (isError) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    // The hook goes first, so that a write made during the base tear-down runs without it. The
    // sink stays until afterwards and still hears errors logged on the way down.
    platform::SetAtomicWriteHook({});
    EngineTest::TearDown();
    platform::Debug::RemoveSink(sink_);
    platform::Debug::SetEchoToStderr(true);
  }
  std::string prefsPath() const { return dataDir.str() + "/prefs.json"; }
  // A file that cannot be opened reads as an empty string, so a missing file and an empty one look
  // the same here.
  std::string ReadFile(const std::string& path) const {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next call.
  void WriteFile(const std::string& path, const std::string& text) const { std::ofstream(path) << text; }
  std::vector<std::string> FilesInDataDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataDir.path()))
      names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> errors;

 private:
  int sink_ = 0;
};

TEST_F(PrefsTest, DefaultsAndTypeMismatchesReadAsTheDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("BEST_SCORE", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetString("FBInviteTime", "0"), "0");
  EXPECT_FALSE(PlayerPrefs::HasKey("COINS"));

  PlayerPrefs::SetInt("COINS", -2);
  PlayerPrefs::SetString("SHOW_RATED_TIME", "638448111300000000");
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), -2);
  EXPECT_EQ(PlayerPrefs::GetString("COINS", "x"), "x");  // an int read as a string
  // Text made of digits is not converted: the entry is a string, so the int read gives its
  // default, 7.
  EXPECT_EQ(PlayerPrefs::GetInt("SHOW_RATED_TIME", 7), 7);
  EXPECT_TRUE(PlayerPrefs::HasKey("SHOW_RATED_TIME"));

  // Writing the other type replaces the entry.
  PlayerPrefs::SetString("COINS", "10");
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 5), 5);
  PlayerPrefs::DeleteKey("COINS");
  EXPECT_FALSE(PlayerPrefs::HasKey("COINS"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("SHOW_RATED_TIME"));
}

TEST_F(PrefsTest, ChangesSurviveARestartWithOrWithoutAnExplicitSave) {
  PlayerPrefs::SetInt("COINS", 10);
  PlayerPrefs::SetInt("Level", INT32_MIN);
  PlayerPrefs::SetString("RE-game/../x", "key names are data, not paths");
  PlayerPrefs::SetString("text", "Vượt qua màn \"5\"\n");
  PlayerPrefs::Save();
  EXPECT_TRUE(engine().Service<PrefsStore>().WaitForWrites());
  EXPECT_TRUE(fs::exists(prefsPath()));

  // Written at the end of the frame without Save().
  PlayerPrefs::SetInt("USED_FIRST_SKILL", 1);
  Step();
  EXPECT_FALSE(engine().Service<PrefsStore>().HasPendingChanges());

  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 10);
  EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("USED_FIRST_SKILL", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetString("RE-game/../x", ""), "key names are data, not paths");
  EXPECT_EQ(PlayerPrefs::GetString("text", ""), "Vượt qua màn \"5\"\n");
  EXPECT_EQ(engine().Service<PrefsStore>().loadResult(), PrefsStore::LoadResult::Loaded);
  // One readable file and nothing else in the folder.
  EXPECT_EQ(FilesInDataDir(), (std::vector<std::string>{"prefs.json", "volleyra.lock"}));
  const auto doc = nlohmann::json::parse(ReadFile(prefsPath()));
  EXPECT_EQ(doc["ints"]["COINS"], 10);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, PendingChangesAreWrittenWhenTheEngineEnds) {
  PlayerPrefs::SetInt("COINS", 3);  // no frame, no Save()
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 3);
}

// A crash at any point of a save leaves either the old or the new file, never a broken one. The
// child process really dies in the middle of the write (death tests fork).
TEST_F(PrefsTest, ACrashDuringASaveLeavesTheOldOrTheNewFile) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    platform::AtomicWriteStage stage;
    int expectedCoins;
  } cases[] = {
      {platform::AtomicWriteStage::HalfWritten, 1},
      {platform::AtomicWriteStage::Written, 1},
      {platform::AtomicWriteStage::Synced, 1},
      {platform::AtomicWriteStage::Renamed, 2},
  };
  PlayerPrefs::SetInt("COINS", 1);
  PlayerPrefs::SetString("pad", std::string(20000, 'x'));  // big enough that half a file is a real half
  PlayerPrefs::Save();
  engine().Service<PrefsStore>().WaitForWrites();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stage));
    EXPECT_EXIT(
        {
          platform::SetAtomicWriteHook([stage = c.stage](platform::AtomicWriteStage s) {
            if (s == stage) _exit(7);
            return false;
          });
          PlayerPrefs::SetInt("COINS", 2);
          PlayerPrefs::Save();
          Engine::Current().Service<PrefsStore>().WaitForWrites();
          _exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    RestartEngine();
    EXPECT_EQ(PrefsStore::LoadResult::Loaded, engine().Service<PrefsStore>().loadResult());
    EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), c.expectedCoins);
    EXPECT_EQ(PlayerPrefs::GetString("pad", "").size(), 20000u);
    // Back to the old content for the next case.
    PlayerPrefs::SetInt("COINS", 1);
    PlayerPrefs::Save();
    engine().Service<PrefsStore>().WaitForWrites();
  }
  // A temporary file left by a crash does not disturb later saves.
  PlayerPrefs::SetInt("COINS", 5);
  PlayerPrefs::Save();
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 5);
  // Temporaries of the crashed writers are cleared when the store loads.
  EXPECT_EQ(FilesInDataDir(), (std::vector<std::string>{"prefs.json", "volleyra.lock"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideLoggedAndTheGameStartsFresh) {
  struct Case {
    const char* name;
    // The last case has balanced brackets and is well-formed JSON, so it tests depth and shape
    // rather than syntax.
    std::string text;
  } cases[] = {
      {"garbage", "\x01\x02not json at all"},
      {"truncated", "{\"ints\": {\"COINS\": 4"},
      {"empty", ""},
      {"wrong shape", "[1, 2, 3]"},
      {"sections of the wrong shape", "{\"ints\": [4], \"strings\": {}}"},
      {"nested far too deep", std::string(5000, '[') + std::string(5000, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    for (const auto& f : FilesInDataDir()) fs::remove(dataDir.path() / f);
    // The running engine has no unsaved changes here, so its shutdown leaves this planted file
    // alone for the next load.
    WriteFile(prefsPath(), c.text);
    RestartEngine();
    // Fetched after the restart because the service belongs to the new engine; a reference from
    // before would dangle.
    auto& store = engine().Service<PrefsStore>();
    EXPECT_EQ(store.loadResult(), PrefsStore::LoadResult::Recovered);
    EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 0);
    // The bad file is kept, byte for byte, under a dated name.
    ASSERT_FALSE(store.RecoveredFilePath().empty());
    EXPECT_NE(store.RecoveredFilePath().find("prefs.json.broken-"), std::string::npos);
    EXPECT_EQ(ReadFile(store.RecoveredFilePath()), c.text);
    // The bad file is moved, not copied, so nothing remains under the normal name until the next
    // save.
    EXPECT_FALSE(fs::exists(prefsPath()));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be read"), std::string::npos);
    // The game goes on saving normally.
    PlayerPrefs::SetInt("COINS", 10);
    Step();
    RestartEngine();
    EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 10);
    EXPECT_EQ(engine().Service<PrefsStore>().loadResult(), PrefsStore::LoadResult::Loaded);
  }
}

TEST_F(PrefsTest, AValueForTheNextSaveWritesNothingByItselfAndGoesOutWithTheNextChange) {
  PlayerPrefs::SetInt("COINS", 3);
  PlayerPrefs::Save();
  auto& store = engine().Service<PrefsStore>();
  ASSERT_TRUE(store.WaitForWrites());
  const std::string before = ReadFile(prefsPath());

  // Readable at once, but not counted as a pending change, so neither the frame nor the explicit
  // Save() below touches the file.
  PlayerPrefs::SetStringWithNextSave("SHOW_RATED_TIME", "638448111300000000");
  EXPECT_EQ(PlayerPrefs::GetString("SHOW_RATED_TIME"), "638448111300000000");
  Step();
  PlayerPrefs::Save();
  store.WaitForWrites();
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_EQ(ReadFile(prefsPath()), before);

  // A real change, 3 to 4, starts a write that carries the waiting string along with it.
  PlayerPrefs::SetInt("COINS", 4);
  Step();
  store.WaitForWrites();
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetInt("COINS"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("SHOW_RATED_TIME"), "638448111300000000");
}

TEST_F(PrefsTest, AFailedWriteIsLoggedAndKeptPendingForTheNextSave) {
  // A plain file where the data folder should be: nothing can be written under it.
  config.dataDir = dataDir.str() + "/blocked";
  // This obstacle does not depend on permissions, so the write fails even when the tests run as
  // root.
  WriteFile(config.dataDir, "x");
  RestartEngine();
  auto& store = engine().Service<PrefsStore>();
  std::vector<std::string> told;
  store.onSaveFailed = [&](const std::string& e) { told.push_back(e); };
  PlayerPrefs::SetInt("COINS", 4);
  Step();
  EXPECT_FALSE(store.WaitForWrites());
  // Three more frames with no new change: a retry in each would add to the single logged error.
  Step(3);
  EXPECT_EQ(errors.size(), 1u);  // one attempt at the frame's end, not one per frame
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_TRUE(store.lastSaveFailed());
  // The game hears of it once, not at every retry.
  PlayerPrefs::SetInt("COINS", 5);
  Step();
  store.WaitForWrites();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("blocked"), std::string::npos) << told[0];
  // Removing the file leaves no folder at that path either, so the save below also shows that the
  // folder is made when needed.
  fs::remove(config.dataDir);
  PlayerPrefs::SetInt("COINS", 4);
  PlayerPrefs::Save();
  EXPECT_TRUE(store.WaitForWrites());
  EXPECT_FALSE(store.lastSaveFailed());
  EXPECT_FALSE(store.HasPendingChanges());
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 4);
}

TEST_F(PrefsTest, ADamagedSaveKeepsEveryGoodKeyAndDefaultsOnlyTheBadOnes) {
  using platform::SavedKey;
  // The ranges and lengths the store is to enforce. The prefix entry covers both RE-moon and
  // RE-sun with the range -1 to 1.
  const std::vector<SavedKey> keys = {
      SavedKey::Int("COINS", 0, 1000), SavedKey::Int("BEST_SCORE", 0, 1000), SavedKey::Int("Level", 0, 31),
      SavedKey::Int("PLAYER_PREFS_BOMBQTY", 0, 1000), SavedKey::Int("PLAYER_PREFS_X2QTY", 0, 1000),
      SavedKey::Text("FBInviteTime", 32), SavedKey::Text("SHOW_RATED_TIME", 32),
      SavedKey::Int("RE-", -1, 1).AsPrefix()};
  // Each bad entry fails differently: "5" is text among ints, 5.5 is not whole, 1e10 exceeds 32
  // bits, 12 is a number among strings, and RE-sun's 7 has the right type but lies above 1.
  const std::string text = R"({"version": 1,
    "ints": {"COINS": "5", "BEST_SCORE": 5.5, "PLAYER_PREFS_X2QTY": 1e10, "Level": 7,
             "PLAYER_PREFS_BOMBQTY": 3, "RE-moon": 1, "RE-sun": 7, "JUNK_1": 4, "JUNK_2": 5},
    "strings": {"FBInviteTime": 12, "SHOW_RATED_TIME": "638448111300000000", "COINS_TOO": "x"}})";
  WriteFile(prefsPath(), text);
  RestartEngine();
  auto& store = engine().Service<PrefsStore>();
  // The file parses and its sections are objects, so the load counts as good; damage to single
  // keys is dealt with apart from it.
  EXPECT_EQ(store.loadResult(), PrefsStore::LoadResult::Loaded);
  store.Keep(keys);

  // What read correctly stays; each bad key reads as its default.
  EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREFS_BOMBQTY", 0), 3);
  EXPECT_EQ(PlayerPrefs::GetString("SHOW_RATED_TIME", "0"), "638448111300000000");
  EXPECT_EQ(PlayerPrefs::GetInt("RE-moon", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("RE-sun", -1), 1);  // brought into its range
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("BEST_SCORE", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREFS_X2QTY", 0), 0);
  EXPECT_EQ(PlayerPrefs::GetString("FBInviteTime", "0"), "0");
  for (const char* unknown : {"JUNK_1", "JUNK_2", "COINS_TOO"}) EXPECT_FALSE(PlayerPrefs::HasKey(unknown)) << unknown;

  // The original is kept byte for byte, and the log names the keys that were replaced.
  ASSERT_FALSE(store.RecoveredFilePath().empty());
  EXPECT_EQ(ReadFile(store.RecoveredFilePath()), text);
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  for (const char* key : {"COINS", "BEST_SCORE", "PLAYER_PREFS_X2QTY", "FBInviteTime", "RE-sun"})
    EXPECT_NE(all.find(key), std::string::npos) << key << " in " << all;
  EXPECT_EQ(all.find("Level"), std::string::npos) << all;

  // The mended save is written and loads clean, with nothing more set aside.
  Step();
  store.WaitForWrites();
  errors.clear();
  // The count includes the original set aside earlier, so an equal count after the restart means
  // no second copy was made.
  const size_t files = FilesInDataDir().size();
  RestartEngine();
  engine().Service<PrefsStore>().Keep(keys);
  // errors[0] is evaluated only if the check fails, when the list has at least one entry.
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(FilesInDataDir().size(), files);
  EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("JUNK_1"));
}

TEST_F(PrefsTest, ASaveFarLargerThanAnyRealOneIsSetAsideUnread) {
  // Each added key is named after the current length, which keeps growing, so no name repeats. The
  // result is valid JSON just over the limit, and only its size can cause the refusal; if it were
  // read, COINS would be 40.
  std::string text = "{\"ints\": {\"COINS\": 40";
  while (text.size() <= PrefsStore::kMaxFileBytes) text += ", \"K" + std::to_string(text.size()) + "\": 1";
  text += "}}";
  WriteFile(prefsPath(), text);
  RestartEngine();
  auto& store = engine().Service<PrefsStore>();
  EXPECT_EQ(store.loadResult(), PrefsStore::LoadResult::Recovered);
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 0);
  EXPECT_EQ(ReadFile(store.RecoveredFilePath()).size(), text.size());
  EXPECT_FALSE(fs::exists(prefsPath()));
}

// JSON has no NaN or Infinity, and 1e400 overflows a double: such a value loses only its entry,
// never the whole save.
TEST_F(PrefsTest, ANonFiniteNumberLosesOnlyItsOwnEntry) {
  struct Case {
    const char* text;
    int coins, level;
  } cases[] = {
      {R"({"ints": {"COINS": 500, "Level": 20, "SOMETHING_ELSE": 1e400}})", 500, 20},
      {R"({"ints": {"COINS": NaN, "Level": 20}})", 0, 20},
      {R"({"ints": {"COINS": 500, "Level": Infinity, "X": -1e400, "Y": -Infinity}})", 500, 0},
      {R"({"ints": {"COINS": 500, "Level": 20}, "strings": {"note": "NaN and 1e400 in a text stay text"}})", 500, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Step();  // the last case's mended entries are written before this case's file replaces them
    engine().Service<PrefsStore>().WaitForWrites();
    for (const auto& f : FilesInDataDir()) fs::remove(dataDir.path() / f);
    WriteFile(prefsPath(), c.text);
    RestartEngine();
    EXPECT_EQ(engine().Service<PrefsStore>().loadResult(), PrefsStore::LoadResult::Loaded);
    EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), c.coins);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), c.level);
  }
  EXPECT_EQ(PlayerPrefs::GetString("note", ""), "NaN and 1e400 in a text stay text");
}

// Whatever the game stores, the file on disk is one the next start reads: the writer refuses what
// the reader would set aside, and the reader takes the largest file the writer writes.
TEST_F(PrefsTest, ASaveIsNeverLargerThanAStartReadsBack) {
  PlayerPrefs::SetInt("COINS", 5000);
  PlayerPrefs::SetInt("Level", 20);
  PlayerPrefs::Save();
  ASSERT_TRUE(engine().Service<PrefsStore>().WaitForWrites());

  // A key as long as a hostile id is refused when set.
  PlayerPrefs::SetInt("RE-" + std::string(1 << 20, 'x'), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("RE-" + std::string(1 << 20, 'x')));
  // So is a text beyond what one entry may hold.
  PlayerPrefs::SetString("huge", std::string(PrefsStore::kMaxTextBytes + 1, 'x'));
  EXPECT_FALSE(PlayerPrefs::HasKey("huge"));

  // Texts that are each allowed but together pass the reader's limit: nothing is written.
  const std::string chunk(PrefsStore::kMaxTextBytes, 'x');
  const size_t over = PrefsStore::kMaxFileBytes / chunk.size() + 1;
  for (size_t i = 0; i < over; ++i) PlayerPrefs::SetString("pad" + std::to_string(i), chunk);
  PlayerPrefs::Save();
  auto& store = engine().Service<PrefsStore>();
  EXPECT_FALSE(store.WaitForWrites());
  EXPECT_TRUE(store.lastSaveFailed());
  EXPECT_NE(store.lastSaveError().find("more than a start reads back"), std::string::npos) << store.lastSaveError();
  EXPECT_LE(fs::file_size(prefsPath()), 1000u);  // the file before them

  // The largest save the writer takes is read back whole.
  for (size_t i = over; i-- > 0;) {
    PlayerPrefs::DeleteKey("pad" + std::to_string(i));
    PlayerPrefs::Save();
    if (store.WaitForWrites()) break;
  }
  EXPECT_FALSE(store.lastSaveFailed());
  const auto written = fs::file_size(prefsPath());
  EXPECT_GT(written, PrefsStore::kMaxFileBytes - 2 * chunk.size());
  EXPECT_LE(written, PrefsStore::kMaxFileBytes);
  RestartEngine();
  EXPECT_EQ(engine().Service<PrefsStore>().loadResult(), PrefsStore::LoadResult::Loaded);
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 5000);
  EXPECT_EQ(PlayerPrefs::GetInt("Level", 0), 20);
  EXPECT_EQ(PlayerPrefs::GetString("pad0", ""), chunk);
}

// A start removes temporaries only a crash can have left: its own pid's and those of processes
// that no longer run. Another live process's temporary is about to become its save.
TEST_F(PrefsTest, AStartRemovesOnlyTemporariesNoLiveProcessOwns) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string live = prefsPath() + ".tmp." + std::to_string(getppid()) + ".0";
  const std::string dead = prefsPath() + ".tmp." + std::to_string(gone) + ".0";
  const std::string own = prefsPath() + ".tmp." + std::to_string(getpid()) + ".3";
  for (const auto& f : {live, dead, own}) WriteFile(f, "{}");
  RestartEngine();
  engine().Service<PrefsStore>();  // the store loads, and cleans up, when first used
  EXPECT_TRUE(fs::exists(live));
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_FALSE(fs::exists(own));
}

// While another process holds the data folder, a store reads the save but never writes it.
TEST_F(PrefsTest, AStoreOnAFolderAnotherCopyHoldsReadsButNeverWrites) {
  PlayerPrefs::SetInt("COINS", 40);
  PlayerPrefs::Save();
  ASSERT_TRUE(engine().Service<PrefsStore>().WaitForWrites());
  const std::string before = ReadFile(prefsPath());
  RestartEngine();
  platform::DataFolderLock other(dataDir.str());  // the other copy, started first
  ASSERT_TRUE(other.held());
  RestartEngine();
  auto& store = engine().Service<PrefsStore>();
  EXPECT_TRUE(store.lockedOut());
  EXPECT_EQ(PlayerPrefs::GetInt("COINS", 0), 40);
  PlayerPrefs::SetInt("COINS", 5);
  PlayerPrefs::Save();
  EXPECT_TRUE(store.WaitForWrites());
  EXPECT_FALSE(store.lastSaveFailed());
  RestartEngine();
  EXPECT_EQ(ReadFile(prefsPath()), before);
  EXPECT_EQ(FilesInDataDir(), (std::vector<std::string>{"prefs.json", "volleyra.lock"}));
  EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                         [](const std::string& e) { return e.find("plays without saving") != std::string::npos; }),
            errors.end());
}

}  // namespace
