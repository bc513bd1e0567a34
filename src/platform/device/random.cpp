#include "platform/device/random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace platform {
namespace {

std::mt19937& Engine() {
  // Unseeded runs still differ from each other; seeded runs repeat exactly.
  static std::mt19937 engine(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^ 0x9e3779b9u));
  return engine;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(Engine()()); }

std::uint32_t Random::Below(std::uint32_t n) {
  if (n == 0) return 0;
  // Reject the top slice that would make low values more likely.
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t limit = range - range % n;
  for (;;) {
    const std::uint64_t x = NextUInt();
    if (x < limit) return static_cast<std::uint32_t>(x % n);
  }
}

float Random::MapToRange(float a, float b, std::uint32_t bits) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1.0 reachable.
  const double u = static_cast<double>(bits >> 8) / 16777215.0;
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  // Done in double so that u == 1 lands exactly on hi and u == 0 exactly on lo.
  const double r = lo + (hi - lo) * u;
  return static_cast<float>(std::clamp(r, lo, hi));
}

float Random::value() { return MapToRange(0.0f, 1.0f, NextUInt()); }

float Random::Range(float a, float b) { return MapToRange(a, b, NextUInt()); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const std::uint32_t span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
  return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
}

}  // namespace platform
