// The page's address as the command line: every option is read on its own, and one that is bad,
// unknown or meant for the desktop is left out with its reason instead of stopping the page.
#include <gtest/gtest.h>

#include "web_query.h"

using volleyra_app::OptionsFromQuery;

namespace {

TEST(WebQueryTest, SwitchesValuesAndEqualsFormsBecomeOptions) {
  auto o = OptionsFromQuery("?bot=search&level=%32&seed=42&&bot-skills=true&lang=vi").options;
  EXPECT_TRUE(o.bot);
  EXPECT_EQ(o.botKind, "search");
  EXPECT_TRUE(o.botSkills);
  EXPECT_EQ(o.level, 2);
  EXPECT_EQ(o.seed.value_or(0), 42u);
  EXPECT_EQ(o.lang, "vi");
  auto plain = OptionsFromQuery("bot&survival=1&frames=120");
  EXPECT_TRUE(plain.ignored.empty());
  EXPECT_TRUE(plain.options.bot);
  EXPECT_EQ(plain.options.botKind, "rule");
  EXPECT_TRUE(plain.options.survival);
  EXPECT_EQ(plain.options.frames, 120);
  EXPECT_TRUE(OptionsFromQuery("?help").options.help);
}

TEST(WebQueryTest, BadOptionsAreLeftOutWithTheirReasonAndTheRestKept) {
  struct Case {
    const char* query;
    const char* named;  // what the one ignored line must mention
  };
  for (const Case& c : {
           Case{"?foo=1&seed=5", "unknown option"},
           Case{"?level=abc&seed=5", "level number"},
           Case{"?lang=fr&seed=5", "en or vi"},
           Case{"?bot=fast&seed=5", "rule or search"},
           Case{"?level=999&seed=5", "levels 1 to"},
           Case{"?seed=5&level", "needs"},
           Case{"?data-dir=/save/../x&seed=5", "desktop"},
           Case{"?screenshot=a.png&seed=5", "desktop"},
           Case{"?level=%zz&seed=5", "malformed"},
           Case{"?a=%00&seed=5", "malformed"},
           Case{"?--bot=1&seed=5", "not an option"},
           Case{"?=1&seed=5", "not an option"},
       }) {
    auto page = OptionsFromQuery(c.query);
    ASSERT_EQ(page.ignored.size(), 1u) << c.query;
    EXPECT_NE(page.ignored[0].find(c.named), std::string::npos) << c.query << ": " << page.ignored[0];
    EXPECT_EQ(page.options.seed.value_or(0), 5u) << c.query;
    EXPECT_EQ(page.options.level, 0) << c.query;
    EXPECT_TRUE(page.options.dataDir.empty() && page.options.screenshot.empty()) << c.query;
  }
  // Options that cannot go together: the later one is left out.
  auto both = OptionsFromQuery("?level=2&survival");
  EXPECT_EQ(both.options.level, 2);
  EXPECT_FALSE(both.options.survival);
  EXPECT_EQ(both.ignored.size(), 1u);
}

TEST(WebQueryTest, HelpListsThePageOptionsOnly) {
  const std::string text = volleyra_app::PageUsageText();
  for (const char* shown : {"?bot[=rule|search]", "?level=N", "?seed=N", "?lang=en|vi", "?help"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  for (const char* hidden : {"--", "data-dir", "screenshot", "headless"})
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden << "\n" << text;
}

}  // namespace
