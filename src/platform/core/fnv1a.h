#pragma once
// 64-bit FNV-1a: a small, stable hash for names and fingerprints that must not change between
// runs or builds (file names of cached pictures, the fingerprint of a sweep). Not for security.
// The offset basis is a digit short of the published one; cached pictures have always been named
// with it, so it stays (changing it would orphan every long-named picture already on disk).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class Fnv1a {
 public:
  Fnv1a& Add(std::string_view bytes) {
    for (unsigned char c : bytes) value_ = (value_ ^ c) * 1099511628211ull;
    return *this;
  }
  std::uint64_t value() const { return value_; }
  // Sixteen lower-case hexadecimal digits.
  std::string hex() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(value_));
    return out;
  }

 private:
  std::uint64_t value_ = 1469598103934665603ull;
};

}  // namespace platform
