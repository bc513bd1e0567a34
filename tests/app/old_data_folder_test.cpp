// A data folder written by an earlier build still starts: the list of designer checks it kept is
// dropped, and where that name is a link, only the link goes, never the file it points to.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(OldDataFolderTest, TheListOfPassedChecksIsRemovedWithoutFollowingALink) {
  const fs::path dir = fs::temp_directory_path() / ("volleyra-old-data-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path plain = dir / "plain", linked = dir / "linked", outside = dir / "outside.txt";
  fs::create_directories(plain);
  fs::create_directories(linked);
  std::ofstream(plain / "designer-checks.txt") << "0123456789abcdef\n";
  std::ofstream(outside) << "not the game's\n";
  fs::create_symlink(outside, linked / "designer-checks.txt");

  for (const fs::path& data : {plain, linked}) {
    const std::string cmd = std::string("'") + VOLLEYRA_BINARY + "' --headless --frames 2 --seed 1 --data-dir '" +
                            data.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << data;
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "designer-checks.txt"))) << data;
  }
  std::ifstream in(outside);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "not the game's");
  fs::remove_all(dir);
}

}  // namespace
