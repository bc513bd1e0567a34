#pragma once
// What a game keeps in its saved preferences: each key's type and the values it may hold. The
// store uses the list to keep a damaged save key by key instead of throwing all of it away.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace platform {

struct SavedKey {
  enum class Kind { Int, Text };

  std::string name;
  Kind kind = Kind::Int;
  bool prefix = false;  // `name` starts a family of keys ("RE-" followed by an id)
  std::int32_t min = std::numeric_limits<std::int32_t>::min();
  std::int32_t max = std::numeric_limits<std::int32_t>::max();
  std::size_t maxLength = 256;  // Text

  static SavedKey Int(std::string name, std::int32_t min, std::int32_t max) {
    return {std::move(name), Kind::Int, false, min, max, 0};
  }
  static SavedKey Text(std::string name, std::size_t maxLength) {
    return {std::move(name), Kind::Text, false, 0, 0, maxLength};
  }
  SavedKey AsPrefix() const {
    SavedKey k = *this;
    k.prefix = true;
    return k;
  }
  bool Matches(const std::string& key) const { return prefix ? key.rfind(name, 0) == 0 : key == name; }
};

}  // namespace platform
