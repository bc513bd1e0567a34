// Hostile designer files through --assets: each stops start-up with exit 1 and one clear line
// naming the file and the JSON pointer of the field, instead of crashing, stalling or playing a
// game that cannot work.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "engine_fixture.h"
#include "game_process.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// A pattern for a field and its value, whatever the designer has set it to.
std::string Field(const char* key) { return "\"" + std::string(key) + "\": [^,\\n}]+"; }

class DesignerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(VOLLEYRA_SOURCE_ASSETS, assets(), fs::copy_options::recursive); }
  std::string assets() const { return dir.str() + "/assets"; }
  // Replaces the first match of `pattern` in `file` by `to`.
  void Edit(const std::string& file, const std::string& pattern, const std::string& to) {
    std::string text = ReadText(assets() + "/" + file);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(pattern))) << pattern << " in " << file;
    WriteText(assets() + "/" + file, text.replace(static_cast<size_t>(m.position(0)), static_cast<size_t>(m.length(0)), to));
  }
  testsupport::TempDir dir;
};

TEST_F(DesignerFilesTest, HostileValuesStopStartUpNamingTheFileAndTheField) {
  struct Case {
    const char* file;
    std::string from;  // a pattern
    std::string to;
    const char* message;  // what stderr must say
  };
  const Case cases[] = {
      // Used to crash in line generation once the board's start-up check failed.
      {"config/board.json", "\"brickProbabilities\": \\[", "\"brickProbabilities\": [9, ",
       "board.json: /brickProbabilities: expected a list of exactly 5 entries"},
      {"config/board.json", "\"superCellProbabilities\": \\[[^\\]]*\\]",
       "\"superCellProbabilities\": []", "board.json: /superCellProbabilities: expected a list of exactly 3"},
      // Numbers beyond any range used to escape as a bare parser message.
      {"config/board.json", Field("speed"), "\"speed\": 1e400", "board.json: /speed: expected a number within range"},
      {"config/levels.json", Field("StepHealth"), "\"StepHealth\": -1e400", "levels.json: /StepHealth:"},
      {"anim/hero.json", "\"duration\": 0\\.05", "\"duration\": 1e999", "anim/hero.json: /layers/0/transitions/0/duration:"},
      // Ranges: values that overflowed, stalled start-up or never played a turn.
      {"config/difficulty.json", Field("upgradeMaxCellCount"), "\"upgradeMaxCellCount\": 2147483647",
       "difficulty.json: /DifficultyByLevels/0/upgradeMaxCellCount: expected a whole number from 0 to 1000"},
      {"config/levels.json", Field("MaxLevel"), "\"MaxLevel\": 2147483647", "levels.json: /MaxLevel:"},
      {"config/levels.json", Field("MaxLevel"), "\"MaxLevel\": 4294967326", "levels.json: /MaxLevel:"},
      {"config/levels.json", Field("ColorStep"), "\"ColorStep\": 2147483647", "levels.json: /ColorStep:"},
      {"config/templates.json", Field("numberOfDots"), "\"numberOfDots\": 4294967306", "templates.json: /numberOfDots:"},
      {"config/board.json", Field("speed"), "\"speed\": 3.5e38", "board.json: /speed: expected a number from 0.5 to 200"},
      {"config/board.json", Field("numberOfRow"), "\"numberOfRow\": 100000", "board.json: /numberOfRow:"},
      {"config/board.json", Field("numberOfColumn"), "\"numberOfColumn\": 2147483647", "board.json: /numberOfColumn:"},
      // Types, required fields and misspelt names.
      {"config/economy.json", Field("continueCost"), "\"continueCost\": \"60\"", "economy.json: /continueCost: expected a whole number"},
      {"config/economy.json", Field("continueCost") + ",", "", "economy.json: /continueCost: is missing"},
      {"config/economy.json", "\"continueCost\"", "\"continueCots\"", "economy.json: /continueCots: is not a field"},
      {"config/services.json", Field("provider"), "\"provider\": \"cloud\"", "services.json: /provider:"},
      // Read while the screens are built, which once let its refusal escape as an abort.
      {"anim/tutorial.json", "\"parameters\": \\[\\]", "\"parameters\": {}", "anim/tutorial.json: /parameters:"},
      {"config/levels.json", "\\{", "{\"deep\": " + std::string(200, '[') + "0" + std::string(200, ']') + ",",
       "levels.json: /deep/0/0/"},
      {"config/difficulty.json", "\\{", "x{", "difficulty.json: is not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.to);
    fs::remove_all(assets());
    SetUp();
    Edit(c.file, c.from, c.to);
    GameRun run = RunGame({"--headless", "--frames", "30", "--assets", assets(), "--data-dir", dir.str() + "/data"});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("volleyra: " + std::string(c.message)), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line, not an echo too:\n" << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST_F(DesignerFilesTest, AVariantFolderIsPlayed) {
  Edit("config/economy.json", Field("continueCost"), "\"continueCost\": 61");
  GameRun run = RunGame({"--headless", "--bot", "--frames", "60", "--assets", assets(), "--data-dir", dir.str() + "/d"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("volleyra: level 1"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace reliability
