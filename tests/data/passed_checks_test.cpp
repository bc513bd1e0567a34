// Designer files that passed their schema check at an earlier start are not checked again while
// their bytes stay the same; any edit, a damaged list of passes or a new file is checked in full.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine_fixture.h"
#include "platform/data/data_file.h"

namespace {

using platform::DataFile;
using platform::DataFileError;

const char* kStory = R"({"pages": [{"picture": "peace", "text": "Story1"}], "closing": {"picture": "dawn", "text": "End"},
 "pageChangeSeconds": 0.6, "slideSeconds": 0.5, "walkSeconds": 1.5})";

std::string Lines(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The field the refusal names, or "" when the text was taken.
std::string Refusal(const std::string& text) {
  try {
    DataFile::Parse(text, "story.json", "story");
  } catch (const DataFileError& e) {
    return e.pointer() + ": " + e.expected();
  }
  return "";
}

class PassedChecksTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFile::RememberChecksIn(""); }
  testsupport::TempDir dir;
  std::string list = dir.str() + "/designer-checks.txt";
};

TEST_F(PassedChecksTest, OnlyTheSameBytesSkipTheCheckAndEveryEditIsRefusedAtItsField) {
  DataFile::RememberChecksIn(list);
  EXPECT_EQ(Refusal(kStory), "");
  EXPECT_EQ(Lines(list).size(), 17u);  // one fingerprint and its line end
  EXPECT_EQ(Refusal(kStory), "");
  EXPECT_EQ(Lines(list).size(), 17u);  // known already: not written twice

  // The next start reads the list back. Edits of a file whose original passed are refused at
  // their field just as if nothing had been remembered; a refused text is never remembered.
  DataFile::RememberChecksIn(list);
  struct Edit {
    const char* from;
    const char* to;
    const char* refusal;
  } edits[] = {
      {"0.5", "\"0.5\"", "/slideSeconds: expected a number"},
      {"\"peace\"", "\"war\"", "/pages/0/picture"},
      {"\"walkSeconds\": 1.5", "\"walkSecs\": 1.5", "/walkSecs: is not a field of this file"},
  };
  for (const Edit& e : edits) {
    std::string text = kStory;
    text.replace(text.find(e.from), std::string(e.from).size(), e.to);
    EXPECT_EQ(Refusal(text).rfind(e.refusal, 0), 0u) << e.to << " gave: " << Refusal(text);
  }
  EXPECT_EQ(Lines(list).size(), 17u);
  // Malformed JSON is refused before any fingerprint is looked at.
  EXPECT_NE(Refusal(std::string(kStory) + "}"), "");
}

TEST_F(PassedChecksTest, ADamagedListIsReadAsFarAsItMakesSense) {
  std::ofstream(list) << "not a fingerprint\n0123\nzzzzzzzzzzzzzzzz\n";
  DataFile::RememberChecksIn(list);
  EXPECT_EQ(Refusal(kStory), "");
  EXPECT_NE(Refusal(R"({"pages": []})"), "");
  // Without a list nothing is kept, and checks still run.
  DataFile::RememberChecksIn("");
  EXPECT_NE(Refusal(R"({"pages": 3})"), "");
}

}  // namespace
