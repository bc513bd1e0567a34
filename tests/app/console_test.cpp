// What a player sees in the terminal: a headless fight prints its turn lines and the outcome and
// nothing else; the debug lines are in the log file of the data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(ConsoleTest, AHeadlessFightPrintsOnlyTurnsAndTheOutcome) {
  const fs::path dir = fs::temp_directory_path() / ("volleyra-console-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path out = dir / "stdout", err = dir / "stderr";
  // A story fight names its level; a Survival run, which only borrows a level's scene, is named so.
  for (auto [args, outcome] : {std::pair{"", "volleyra: level 1 "}, std::pair{"--survival --frames 600 ", "volleyra: Survival "}}) {
    const std::string cmd = std::string("'") + VOLLEYRA_BINARY + "' --headless --bot --seed 1 " + args + "--data-dir '" +
                            (dir / "data").string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    const auto lines = Lines(out);
    ASSERT_GE(lines.size(), 1u);
    for (const std::string& l : lines)
      EXPECT_TRUE(l.rfind("turn ", 0) == 0 || l.rfind("volleyra: ", 0) == 0) << "stray line: " << l;
    EXPECT_EQ(lines.back().rfind(outcome, 0), 0u) << lines.back();
    for (const std::string& l : Lines(err)) ADD_FAILURE() << "on stderr: " << l;
  }

  // The debug lines were not lost: they went to the log.
  EXPECT_FALSE(Lines(dir / "data" / "volleyra.log").empty());
  fs::remove_all(dir);
}

}  // namespace
