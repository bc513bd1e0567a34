#pragma once
// The game's one random generator. Seed it once (--seed N) and every draw of a run repeats.
// The engine is std::mt19937 (fully specified by the standard); the mapping to ranges is our own,
// because the standard distributions give different numbers on different standard libraries.
#include <cstdint>

namespace platform {

class Random {
 public:
  static void InitState(std::uint32_t seed);

  // Uniform in [min(a, b), max(a, b)], both ends included.
  static float Range(float a, float b);
  // Uniform integer in [a, b); returns a when b <= a.
  static int Range(int a, int b);
  // Uniform in [0, 1], both ends included.
  static float value();

  // Raw 32 bits, for code that needs its own mapping (shakes, shuffles).
  static std::uint32_t NextUInt();
  // The mapping Range(float, float) uses, from 32 raw bits: all zeros give min(a, b) and all ones
  // give max(a, b), exactly.
  static float MapToRange(float a, float b, std::uint32_t bits);
  // Uniform in [0, n) without modulo bias; 0 when n == 0.
  static std::uint32_t Below(std::uint32_t n);
};

}  // namespace platform
