// The lean reader of known-sound designer files builds exactly the document the full parser
// builds (the same kinds of number, the same doubles, the same texts), and gives up on the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/data/assets.h"
#include "platform/data/data_file.h"
#include "platform/data/quick_json.h"

namespace {

using nlohmann::json;
using platform::QuickJson;

void ExpectSameAsFullParser(const std::string& text, const std::string& name) {
  json quick;
  ASSERT_TRUE(QuickJson::Parse(text, quick)) << name;
  EXPECT_TRUE(QuickJson::Identical(quick, json::parse(text, nullptr, true, true))) << name;
}

TEST(QuickJsonTest, BuildsWhatTheFullParserBuilds) {
  const char* texts[] = {
      R"({"a": 1, "b": -1, "c": 0, "d": -0, "e": 1.0, "f": 0.1, "g": -2.5e-3, "h": 1E10, "i": 6.02214076e23})",
      R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, 123456789012345678901234])",
      R"({"s": "plain", "esc": "\" \\ \/ \b \f \n \r \t", "u": "\u00e9\u4e2d\ud83d\ude00", "raw": "Tiếng Việt ✓"})",
      R"({"k": 1, "k": 2, "nested": {"k": [true, false, null, [], {}]}})",
      "// a comment first\n{ /* inside */ \"x\": [1, /* between */ 2] // after\n}\n",
      " \t\r\n 7 \n",
      R"("just text")",
  };
  for (const char* t : texts) ExpectSameAsFullParser(t, t);
  // And every designer file the game ships.
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::Assets::BuiltInDirectory()))
    if (entry.path().extension() == ".json") {
      ExpectSameAsFullParser(platform::DataFile::ReadText(entry.path().string()), entry.path().string());
      ++files;
    }
  EXPECT_GT(files, 20);
}

TEST(QuickJsonTest, GivesUpOnWhatIsNotOnePlainValue) {
  const char* texts[] = {
      "",           "{",          "{\"a\": 1,}",  "[1 2]",    "01",         "1.",        "-",
      "{\"a\" 1}",  "\"open",     "\"\\x\"",     "\"\\ud83d\"", "[1] [2]",  "/* open",   "1e400",
      "tru",        "{\"a\": 1} x", "\"tab\there\"",
  };
  for (const char* t : texts) {
    json out;
    EXPECT_FALSE(QuickJson::Parse(t, out)) << t;
  }
}

}  // namespace
