#include "platform/device/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using platform::Random;

TEST(Random, SameSeedSameSequenceDifferentSeedDifferent) {
  auto draw = [](uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> v;
    for (int i = 0; i < 50; ++i)
      v.push_back(i % 2 ? Random::Range(-3.0f, 7.0f) : static_cast<float>(Random::Range(0, 100)));
    return v;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(Random, MatchesTheStandardEngineOnEveryLibrary) {
  // mt19937 is fully specified: seed 5489 gives 3499211612 first. Our mapping sits on top of it,
  // so a seeded run is the same with any standard library.
  Random::InitState(5489);
  EXPECT_EQ(Random::NextUInt(), 3499211612u);
}

TEST(Random, IntRangeExcludesTheUpperEndAndCoversTheRest) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
  // Empty or reversed ranges give the lower argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(9, 2), 9);
  // The full int span does not overflow.
  for (int i = 0; i < 100; ++i) (void)Random::Range(INT32_MIN, INT32_MAX);
}

TEST(Random, FloatRangeIncludesBothEndsExactly) {
  struct Case {
    float a, b;
  } cases[] = {{0.1f, 0.7f}, {-2.5f, 4.0f}, {10.0f, 0.0f}, {-1e6f, 3.3f}, {1.5f, 1.5f}};
  for (const auto& c : cases) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    EXPECT_EQ(Random::MapToRange(c.a, c.b, 0u), lo);
    EXPECT_EQ(Random::MapToRange(c.a, c.b, 0xFFFFFFFFu), hi);
    EXPECT_EQ(Random::MapToRange(c.a, c.b, 0xFFFFFF00u), hi);  // the low 8 bits are dropped
  }
  Random::InitState(99);
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Range(-2.5f, 4.0f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 4.0f);
  }
}
