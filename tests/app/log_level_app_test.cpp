// How much the game's log keeps: --log-level, else VOLLEYRA_LOG_LEVEL, else the normal lines.
// At start the screens hide the banner four times; only the debug level keeps every repeat.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "options.h"

namespace fs = std::filesystem;

namespace {

// Runs the built game through the shell once per table row, then counts whole lines in the
// volleyra.log each run left behind. The first 20 characters of a line are cut off so that the
// changing time cannot spoil an exact match. After the runs, ParseOptions is called directly to
// check refused names and the environment fallback.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  // substr(20) throws on a line shorter than 20 characters, so short lines are kept whole.
  for (std::string l; std::getline(in, l);) lines.push_back(l.size() > 20 ? l.substr(20) : l);  // after the time
  return lines;
}

TEST(LogLevelAppTest, TheOptionWinsOverTheEnvironmentAndBadNamesAreRefused) {
  const fs::path dir = fs::temp_directory_path() / ("volleyra-log-level-" + std::to_string(::getpid()));
  struct Run {
    const char* env;
    const char* args;
    long bannerLines;  // -1: more than one (each repeat of the start's hidden banner)
    bool normalLines;
  } runs[] = {
      {"", "", 1, true},
      {"debug", "", -1, true},
      {"debug", "--log-level normal", 1, true},
      {"", "--log-level error", 0, false},
  };
  for (const Run& r : runs) {
    // Cleared before each run, so a log left by the previous row is never counted.
    fs::remove_all(dir);
    // The assignment before the command sets the variable for that run alone. r.args stays
    // unquoted so the shell splits "--log-level error" into two arguments.
    const std::string cmd = std::string("VOLLEYRA_LOG_LEVEL='") + r.env + "' '" + VOLLEYRA_BINARY +
                            "' --headless --frames 2 --seed 1 --data-dir '" + dir.string() + "' " + r.args +
                            " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto lines = Lines(dir / "volleyra.log");
    const long banner = std::count(lines.begin(), lines.end(), "ShowBanner False");
    if (r.bannerLines < 0) EXPECT_GT(banner, 1) << cmd;
    else EXPECT_EQ(banner, r.bannerLines) << cmd;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SetDifficulty: 1") == 1, r.normalLines) << cmd;
  }
  fs::remove_all(dir);

  std::string error;
  EXPECT_FALSE(volleyra_app::ParseOptions({"--log-level", "loud"}, error));
  EXPECT_NE(error.find("debug, normal or error"), std::string::npos) << error;
  ::setenv("VOLLEYRA_LOG_LEVEL", "loud", 1);
  // Emptied so the next check cannot match text left by the first refusal.
  error.clear();
  EXPECT_FALSE(volleyra_app::ParseOptions({}, error));
  EXPECT_NE(error.find("VOLLEYRA_LOG_LEVEL"), std::string::npos) << error;
  ::setenv("VOLLEYRA_LOG_LEVEL", "debug", 1);
  auto o = volleyra_app::ParseOptions({}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->logLevel, platform::LogLevel::Debug);
  ::unsetenv("VOLLEYRA_LOG_LEVEL");
}

}  // namespace
