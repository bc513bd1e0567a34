// A sweep split into slices (--shard K/N, each slice a separate run as on a cluster) and joined
// with --merge gives the same files, byte for byte, as the sweep played in one run; slices of
// different sweeps, or a missing slice, are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine_fixture.h"

namespace {

int Sim(const std::string& args) {
  const std::string cmd = std::string("'") + VOLLEYRA_SIM + "' " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SimShardTest, SlicesMergedAreTheSweepInOneRun) {
  testsupport::TempDir dir;
  const std::string d = dir.str(), sweep = " --levels 1-2 --survival --bot rule --seeds 2 --jobs 2 --max-minutes 2";
  ASSERT_EQ(Sim(sweep + " --out " + d + "/whole"), 0);
  for (int k = 1; k <= 4; ++k)  // 6 fights in 4 slices: two of them hold one fight only
    ASSERT_EQ(Sim(sweep + " --shard " + std::to_string(k) + "/4 --out " + d + "/s" + std::to_string(k)), 0);
  ASSERT_EQ(Sim("--merge " + d + "/s3 " + d + "/s1," + d + "/s2 " + d + "/s4 --out " + d + "/merged"), 0);
  for (const char* file : {"/runs.csv", "/summary.csv"}) {
    EXPECT_FALSE(Bytes(d + "/whole" + file).empty());
    EXPECT_EQ(Bytes(d + "/merged" + file), Bytes(d + "/whole" + file)) << file;
  }

  EXPECT_NE(Sim("--merge " + d + "/s1 " + d + "/s2 " + d + "/s3 --out " + d + "/short"), 0);
  ASSERT_EQ(Sim(sweep + " --set levels.StartHealth=60 --shard 4/4 --out " + d + "/other"), 0);
  EXPECT_NE(Sim("--merge " + d + "/s1 " + d + "/s2 " + d + "/s3 " + d + "/other --out " + d + "/mixed"), 0);
  EXPECT_NE(Sim("--shard 5/4 --levels 1"), 0);
}

}  // namespace
