// Options that cannot be honoured are refused with exit 2 and a clear message before anything
// runs: no data folder is made, no frame is played.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine_fixture.h"
#include "game_process.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, UnusableOptionsAreRefusedBeforeAnythingRuns) {
  testsupport::TempDir dir;
  // This folder is never created by the test, so its existence after a run would show that the
  // game had started work.
  const std::string data = dir.str() + "/never-made";
  const std::string lacking = dir.str() + "/lacking";
  // Holds config/ but no anim/, so the folder exists and is refused for what it lacks.
  fs::create_directories(lacking + "/config");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Values sit just past the limits where possible: level 31 of 30, and seed 4294967296, one more
  // than the largest 32-bit number.
  const Case cases[] = {
      {{"--level", "31"}, "--level 31: the story has levels 1 to 30"},
      {{"--level", "9999"}, "--level 9999: the story has levels 1 to 30"},
      {{"--level", "0"}, "--level wants a level number"},
      {{"--survival", "--level", "3"}, "--survival and --level cannot go together"},
      {{"--screenshot", "/no/such/folder/shot.png"}, "cannot be written: there is no folder /no/such/folder"},
      {{"--screenshot", dir.str()}, "cannot be written: it is a folder"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--assets", ""}, "--assets needs a folder"},
      {{"--assets", dir.str() + "/none"}, "no such folder"},
      {{"--assets", lacking}, "/lacking lacks anim/"},
      {{"--frames", "-3"}, "--frames wants a positive number"},
      {{"--seed", "4294967296"}, "--seed wants a number from 0 to 4294967295"},
      {{"--level"}, "--level needs a level number"},
      {{"--bogus"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    // The case's options follow the common ones, so the empty --data-dir case gives that option
    // twice and the second must still be refused.
    std::vector<std::string> args = {"--headless", "--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Two cases have a single argument, so the second is read only when present.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    GameRun run = RunGame(args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The first newline must also be the last character, which allows exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(fs::exists(data)) << "ran before refusing";
  }
}

}  // namespace
}  // namespace reliability
