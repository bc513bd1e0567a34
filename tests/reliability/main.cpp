// `--trials N` sets how many SIGKILL trials the crash test makes; the rest goes to GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "trials.h"

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trials") == 0 && i + 1 < argc) {
      reliability::g_crashTrials = std::atoi(argv[++i]);
      continue;
    }
    rest.push_back(argv[i]);
  }
  int n = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  ::testing::InitGoogleTest(&n, rest.data());
  return RUN_ALL_TESTS();
}
