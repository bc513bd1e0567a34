// The hash names cached pictures and fingerprints sweeps: its values must never drift, or a cache
// is fetched again and slices of one sweep stop matching.
#include "platform/core/fnv1a.h"

#include <gtest/gtest.h>

TEST(Fnv1aTest, KeepsItsValuesAndAddsInPieces) {
  EXPECT_EQ(platform::Fnv1a().hex(), "14650fb0739d0383");
  EXPECT_EQ(platform::Fnv1a().Add("a").hex(), "44bd8ad473cd9906");
  EXPECT_EQ(platform::Fnv1a().Add("foobar").value(), 0x88fad7c0a8ff07f2ull);
  EXPECT_EQ(platform::Fnv1a().Add("foo").Add("bar").value(), platform::Fnv1a().Add("foobar").value());
}
