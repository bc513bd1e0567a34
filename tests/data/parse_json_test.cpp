// The syntax read of a designer file: sound files are taken whole, and a fault is named at its
// place, whatever the brackets inside strings and comments look like.
#include <gtest/gtest.h>

#include "platform/data/data_file.h"

namespace {

using platform::DataFile;
using platform::DataFileError;

std::string Nested(int depth, const std::string& inside = "1") {
  return std::string(depth, '[') + inside + std::string(depth, ']');
}

// "" when taken, else the pointer and the problem.
std::string Read(const std::string& text) {
  try {
    DataFile::ParseJson(text, "t.json");
  } catch (const DataFileError& e) {
    return e.pointer() + ": " + e.expected();
  }
  return "";
}

TEST(ParseJson, DepthAndFaultsAreNamedWhereverBracketsHide) {
  const std::string tooDeep = "nested deeper than 64 levels";
  struct Case {
    std::string text;
    std::string refusal;  // "" taken; otherwise what the refusal starts with or holds
  } cases[] = {
      {Nested(64), ""},
      {Nested(65), tooDeep},
      // Brackets inside strings and comments are no structure either way.
      {"[\"]]]]]]]]\"," + Nested(63) + "]", ""},
      {"// ]]]]]]]]]]\n" + Nested(65), tooDeep},
      {"/* ]]]]]] */" + Nested(65), tooDeep},
      {"[\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"]", ""},
      {"{\"a\": {\"b\": [1, 2, 1e400]}}", "/a/b/2: expected a number within range"},
      {"{\"a\": [1, 2,]}", "/a/2: is not valid JSON"},
  };
  for (const Case& c : cases) {
    const std::string got = Read(c.text);
    if (c.refusal.empty()) EXPECT_EQ(got, "") << c.text;
    else EXPECT_NE(got.find(c.refusal), std::string::npos) << c.text << " gave: " << got;
  }
  EXPECT_EQ(DataFile::ParseJson("{\"k\": [1, {\"x\": \"y\"}]} // note", "t.json")["k"][1]["x"], "y");
}

}  // namespace
