// The texts in both languages and the clock label's counting and formats.
#include <set>

#include "engine_fixture.h"
#include "platform/device/system_language.h"
#include "platform/ui/text.h"
#include "platform/prefs/player_prefs.h"
#include "screens/Lang.h"
#include "screens/UIText.h"
#include "screens/TimerText.h"

using platform::SystemLanguage;

namespace {

// The language is a static value that outlives a test, so it is put back to Vietnamese after each
// one; otherwise the result of a later test could depend on which ran before it.
class LangTest : public ::testing::Test {
 protected:
  void TearDown() override { Lang::langType = SystemLanguage::Vietnamese; }
};

TEST_F(LangTest, EveryTextExistsInBothLanguagesAndReadsByItsLanguage) {
  std::set<std::string> names;
  for (const Lang::Entry& e : Lang::Entries()) {
    // insert() reports false in `second` when the name is already in the set, which catches two
    // entries under one name.
    EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
    EXPECT_STRNE(e.english, "") << e.name;
    EXPECT_STRNE(e.vietnamese, "") << e.name;
  }
  Lang::langType = SystemLanguage::English;
  EXPECT_EQ(Lang::Story(), "Story mode");
  // This text is the same in both languages, so it cannot show a switch by itself; Story can.
  EXPECT_EQ(Lang::MainMenu(), "Menu");
  Lang::langType = SystemLanguage::Vietnamese;
  EXPECT_EQ(Lang::Story(), "Cốt truyện");
  EXPECT_EQ(Lang::MainMenu(), "Menu");
  // Format puts the number in the place of {0}, so 5 ends up inside the Vietnamese sentence.
  EXPECT_EQ(Lang::Format(Lang::SurvivalLocked(), 5), "Mở khóa khi đạt màn 5");
  // A language without texts reads the same notice everywhere.
  Lang::langType = static_cast<SystemLanguage>(7);
  EXPECT_EQ(Lang::Story(), "Language type is not define.");
  EXPECT_EQ(Lang::RULater(), "Language type is not define.");
}

// English punctuation sits on its word ("rating us?", not "rating us ?"), and a number's place
// is in both languages or in neither.
TEST_F(LangTest, TextsArePunctuatedAndBothLanguagesCarryTheSamePlaceholders) {
  auto count = [](const std::string& s) {
    size_t n = 0;
    // Each search starts one character past the last hit. In "{0} and {0}" the hits are at 0 and
    // 8, then the search fails and the count is 2.
    for (size_t at = s.find("{0}"); at != std::string::npos; at = s.find("{0}", at + 1)) ++n;
    return n;
  };
  for (const Lang::Entry& e : Lang::Entries()) {
    const std::string en = e.english, vi = e.vietnamese;
    // The last pattern is a doubled space, which would also show up as a gap in the label.
    for (const char* bad : {" ?", " !", " .", " ,", "  "}) {
      EXPECT_EQ(en.find(bad), std::string::npos) << e.name << ": " << en;
      EXPECT_EQ(vi.find(bad), std::string::npos) << e.name << ": " << vi;
    }
    EXPECT_EQ(count(en), count(vi)) << e.name;
  }
}

// These tests need the engine because the labels are components on game objects, and they reset
// the shared language just as LangTest does.
class LiveLanguageTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    Lang::langType = SystemLanguage::Vietnamese;
    testsupport::EngineTest::TearDown();
  }
};

// Switching in play rewrites the fixed labels and the run-time ones at once, and is remembered.
TEST_F(LiveLanguageTest, SwitchingRewritesEveryLabelAndIsKept) {
  Lang::langType = SystemLanguage::English;
  platform::GameObject* go = Make("Texts");
  auto* story = go->AddComponent<platform::Text>();
  auto* extra = Make("Extra")->AddComponent<platform::Text>();
  auto* live = Make("Live")->AddComponent<platform::Text>();
  auto* texts = go->AddComponent<UIText>();
  // A label can be tied to the language in three ways: a named field, an extra label paired with
  // the function that returns its text, and a callback for texts built with a value, here level 4.
  // The function is stored rather than its result, so it can be asked again after a switch.
  texts->Story = story;
  texts->extras.push_back({extra, &Lang::Settings});
  texts->relabel.push_back([live] { live->SetText(Lang::LevelText(4)); });
  Step();
  EXPECT_EQ(story->text(), "Story mode");
  EXPECT_EQ(extra->text(), "Settings");

  Lang::SetLanguage(SystemLanguage::Vietnamese);
  // No Step() comes between the switch and these checks: SetLanguage rewrites the labels before it
  // returns.
  EXPECT_EQ(story->text(), "Cốt truyện");
  EXPECT_EQ(extra->text(), "Cài đặt");
  EXPECT_EQ(live->text(), "Màn: 4");
  EXPECT_EQ(platform::PlayerPrefs::GetString(Lang::kLanguageKey), "vi");

  // Changing only the value in memory leaves the saved "vi" alone, so ApplySaved has something to
  // restore.
  Lang::langType = SystemLanguage::English;
  Lang::ApplySaved();
  EXPECT_EQ(Lang::langType, SystemLanguage::Vietnamese);
  // `live` sits on another object and survives, so its text can still be read. It would change
  // below if the callback were still called.
  platform::Destroy(go);
  Step();
  Lang::SetLanguage(SystemLanguage::English);  // a destroyed label list is no longer called
  EXPECT_EQ(live->text(), "Màn: 4");
}

TEST_F(LangTest, TheLocalePicksTheLanguage) {
  struct Case {
    const char *language, *lcAll, *lang;
    SystemLanguage expected;
  };
  // A preferred language of "vi" beats an English LANG, and "C" in the second argument beats a
  // Vietnamese one. French has no texts here and falls back to English.
  for (const Case& c : {Case{"", "", "vi_VN.UTF-8", SystemLanguage::Vietnamese},
                        Case{"", "", "fr_FR.UTF-8", SystemLanguage::English},
                        Case{"vi", "", "en_US.UTF-8", SystemLanguage::Vietnamese},
                        Case{"", "C", "vi_VN", SystemLanguage::English}})
    EXPECT_EQ(platform::LanguageFromLocale(c.language, c.lcAll, "", c.lang), c.expected) << c.lang;
}

class TimerTextTest : public testsupport::EngineTest {
 protected:
  TimerText* Make(int value, bool countUp) {
    // The qualified name is needed: this class's own Make hides the inherited one, and it takes
    // other arguments.
    platform::GameObject* go = EngineTest::Make("Clock");
    label = go->AddComponent<platform::Text>();
    TimerText* t = go->AddComponent<TimerText>();
    // The fields are set before the first Step(), so the component starts with them in place.
    t->timeValue = value;
    t->countUp = countUp;
    t->onCountDownComplete = [this] { ++completions; };
    Step();
    return t;
  }
  platform::Text* label = nullptr;
  int completions = 0;
};

TEST_F(TimerTextTest, FormatsHoursMinutesAndSeconds) {
  struct Case {
    int seconds;
    bool h, m, s;
    const char* text;
  };
  // 3725 seconds are 1 h 2 min 5 s. A part that is switched off is dropped, not carried over:
  // without hours it reads 02:05, not 62:05. Hours and seconds without minutes also give minutes
  // and seconds. 90061 is a day plus 01:01:01, and the day is dropped.
  for (const Case& c : {Case{3725, true, true, true, "01:02:05"}, Case{3725, false, true, true, "02:05"},
                        Case{3725, true, true, false, "01:02"}, Case{3725, true, false, true, "02:05"},
                        Case{90061, true, true, true, "01:01:01"}, Case{0, false, true, true, "00:00"}})
    EXPECT_EQ(TimerText::Format(c.seconds, c.h, c.m, c.s), c.text) << c.seconds;
}

TEST_F(TimerTextTest, ACountdownShowsEachSecondAndCompletesOnce) {
  TimerText* t = Make(3, false);
  t->Run();
  std::vector<std::string> shown{label->text()};
  // Five seconds run for a count of three, so a count that went below zero or completed again
  // would be noticed. Only changes of the label are recorded.
  for (int i = 0; i < 5; ++i) {
    StepSeconds(1.0f);
    if (shown.back() != label->text()) shown.push_back(label->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t->isRunning());
}

TEST_F(TimerTextTest, CountsUpStopsResumesAndClampsOnlyOnSet) {
  TimerText* t = Make(1, true);
  t->Run();
  t->Run();  // already running: one count, not two
  // The extra 0.05 s puts the check safely past the second tick: 1 becomes 3, where two counts at
  // once would give 5.
  StepSeconds(2.05f);
  EXPECT_EQ(t->timeValue, 3);
  t->Stop();
  StepSeconds(2.0f);
  EXPECT_EQ(t->timeValue, 3);
  t->Run();
  StepSeconds(1.05f);
  EXPECT_EQ(t->timeValue, 4);
  t->Stop();

  t->SetTime(-5);
  EXPECT_EQ(label->text(), "00:00");
  t->AddTime(-5);
  // Adding -5 gives -5 and not -10, so SetTime stored 0 and did not merely display it.
  EXPECT_EQ(t->timeValue, -5);
  // Asked to start at zero or below, in either direction: the end is announced at once.
  t->SetTime(0);
  t->Run();
  // The one completion comes from this Run(); counting up and stopping earlier announced nothing.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t->isRunning());
}

}  // namespace
