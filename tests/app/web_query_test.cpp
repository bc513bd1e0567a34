// The page's address as the command line: switches, values, escapes, and what a page may not ask.
#include <gtest/gtest.h>

#include "options.h"
#include "web_query.h"

using volleyra_app::ArgsFromQuery;

namespace {

TEST(WebQueryTest, SwitchesAndValuesBecomeTheCommandLine) {
  struct Case {
    const char* query;
    std::vector<std::string> args;
  };
  for (const Case& c : {
           Case{"", {}},
           Case{"?", {}},
           Case{"?bot=1&level=1", {"--bot", "--level", "1"}},
           Case{"bot&seed=42&&survival=true", {"--bot", "--seed", "42", "--survival"}},
           Case{"?level=%32", {"--level", "2"}},
           Case{"?frames=120", {"--frames", "120"}},
       }) {
    std::string error;
    auto args = ArgsFromQuery(c.query, error);
    ASSERT_TRUE(args) << c.query << ": " << error;
    EXPECT_EQ(*args, c.args) << c.query;
  }
  // What it gives is what the desktop parser reads.
  std::string error;
  auto o = volleyra_app::ParseOptions(*ArgsFromQuery("?bot=1&level=1&seed=9", error), error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->bot);
  EXPECT_EQ(o->level, 1);
  EXPECT_EQ(o->seed.value_or(0), 9u);
}

TEST(WebQueryTest, RefusesFilePathsBadEscapesAndDashedNames) {
  for (const char* query : {"?data-dir=/save/../x", "?screenshot=a.png", "?level=%3", "?level=%zz",
                            "?a=%00", "?--bot=1", "?=1"}) {
    std::string error;
    EXPECT_FALSE(ArgsFromQuery(query, error)) << query;
    EXPECT_FALSE(error.empty()) << query;
  }
  // An option that needs a value and has none is left for the parser to explain.
  std::string error;
  auto args = ArgsFromQuery("?level", error);
  ASSERT_TRUE(args);
  EXPECT_FALSE(volleyra_app::ParseOptions(*args, error));
  EXPECT_NE(error.find("--level"), std::string::npos);
}

}  // namespace
