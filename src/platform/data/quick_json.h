#pragma once
// A lean reader for designer files already known to be sound JSON: it builds the same document as
// nlohmann's parser (comments skipped, non-negative whole numbers unsigned, negative ones signed,
// the rest doubles, a repeated key keeping its last value) without keeping every character of
// every token for error messages, which is most of that parser's cost. It names no fault; a text
// it does not take is left to the full parser, which does.
#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

class QuickJson {
 public:
  // False (and `out` unspecified) for anything but one plain JSON value.
  static bool Parse(std::string_view text, nlohmann::json& out);
  // Stricter than ==, which takes unsigned 1 for signed 1 and 1 for 1.0: the same kind of value
  // everywhere, and every bit of each double. What this reader is held to against the full one.
  static bool Identical(const nlohmann::json& a, const nlohmann::json& b);
};

}  // namespace platform
