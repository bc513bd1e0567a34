// The screens over the whole game: the map walk, the story board, pause, the game-over labels,
// the texts in both languages, and what leaving a fight leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/Ball.h"
#include "board/GameConfig.h"
#include "screens/Toast.h"
#include "board/GameManager.h"
#include "board/InputManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "game_steps.h"
#include "options.h"
#include "platform/data/data_file.h"
#include "story_data.h"
#include "platform/device/application.h"
#include "platform/device/date_time.h"
#include "platform/input/input_simulator.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/Lang.h"
#include "screens/UIManager.h"
#include "story/AutoDestroy.h"
#include "story/Bullet.h"
#include "story/Character.h"
#include "story/DataManager.h"
#include "story/Enermy.h"
#include "story/LevelButton.h"
#include "story/ScaleShake.h"

using Corvane::Volleyra::GameManager;
using Corvane::Volleyra::Player;
using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using volleyra_app::GameScene;
using volleyra_app::Options;

namespace {

class ScreensTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    platform::Application::SetSystemLanguageOverride(std::nullopt);
    platform::DateTime::SetFakeNow(std::nullopt);
    EngineTest::TearDown();
  }

  // The engine is headless; the game is built as the window build is, so it waits on the title
  // card instead of going straight into a demo fight.
  void Build(Options o = {}) {
    std::string error;
    game = GameScene::Build(engine(), o, error);
    ASSERT_TRUE(game) << error;
    Run(0.1f);
  }
  void Run(float seconds) { testsupport::RunGame(engine(), *game, seconds, kFrame); }
  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    double end = engine().time().unscaledTime + seconds;
    while (!done()) {
      if (engine().time().unscaledTime > end) return false;
      game->BeforeFrame();
      engine().Frame(kFrame);
    }
    return true;
  }

  UIManager& ui() { return *UIManager::Instantiate; }
  DataManager& data() { return *DataManager::Instantiate; }
  GameManager& gm() { return *GameManager::Instantiate; }
  LevelButton* button(int level) {
    for (const auto& b : ui().LvBtns)
      if (b && b->levelCount == level) return b.get();
    return nullptr;
  }
  static bool Shown(const platform::Ref<platform::GameObject>& go) { return go && go->activeInHierarchy(); }
  template <class T>
  static bool Shown(const platform::Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  // Saved progress as if `highest` levels were reached, before the game starts.
  void Reached(int highest) { Utils::SetHighestLevel(highest); }
  // Puts the marker on `level` as a finished fight there would.
  void StandOn(int level) {
    data().CurrentLevel = level;
    data().UnlockNewLv.Invoke();
  }
  bool Fighting() { return gm().IsStarted && Player::Instantiate && Player::Instantiate->gameObject()->activeInHierarchy(); }
  std::unique_ptr<GameScene> game;
};

TEST_F(ScreensTest, TheMarkerWalksButtonByButtonToAnUnlockedLevel) {
  struct Walk {
    int from, to;
    std::vector<int> visits;
  };
  for (const Walk& w : {Walk{1, 4, {2, 3, 4}}, Walk{7, 3, {6, 5, 4, 3}}, Walk{5, 5, {}}}) {
    SCOPED_TRACE(std::to_string(w.from) + " -> " + std::to_string(w.to));
    RestartEngine();
    Reached(8);
    Build();
    StandOn(w.from);
    ui().StoryBtnClick();
    Run(0.6f);
    ASSERT_TRUE(Shown(ui().levelMap));
    std::vector<int> steps;
    button(w.to)->PLayLevel();
    double pressed = engine().time().unscaledTime;
    bool selected = RunUntil(
        [&] {
          LevelButton* next = ui().NextStepLvBtn.get();
          if (next && next->levelCount != w.from && (steps.empty() || steps.back() != next->levelCount))
            steps.push_back(next->levelCount);
          return data().CurrentLevel == w.to && ui().lockBtnLevel && !ui().isFollowPlayer;
        },
        10);
    ASSERT_TRUE(selected);
    EXPECT_EQ(steps, w.visits);
    // A whole walk takes playerMoveSpeed seconds, whatever its length; then 750 ms pass.
    double took = engine().time().unscaledTime - pressed;
    float walk = w.visits.empty() ? 0.0f : ui().playerMoveSpeed;
    EXPECT_NEAR(took, walk + 0.75, 0.1);
    // The map slides out as the battle begins.
    EXPECT_TRUE(RunUntil([&] { return !Shown(ui().levelMap); }, 2));
  }
}

TEST_F(ScreensTest, TheMapIsDressedTheFirstTimeItOpensBeneathItsButtons) {
  Build();
  platform::GameObject* content = ui()._container->gameObject();
  auto lands = [content] {
    int n = 0;
    for (size_t i = 0; i < content->childObjectCount(); ++i) n += content->childObject(i)->name() == "Land" ? 1 : 0;
    return n;
  };
  EXPECT_EQ(lands(), 0) << "a start makes only what the map needs to work";
  const size_t before = content->childObjectCount();
  for (int open = 0; open < 2; ++open) {
    ui().StoryBtnClick();
    Run(0.6f);
    ui().CloseLvMap();
    Run(0.6f);
  }
  EXPECT_EQ(lands(), 3);
  // Drawn first, under the buttons, which keep their order above it.
  EXPECT_EQ(content->childObject(0)->name(), "Land");
  const size_t added = content->childObjectCount() - before;
  EXPECT_EQ(content->childObject(added)->name(), "Level 1 Button");
}

TEST_F(ScreensTest, LockedLevelsAndPressesDuringAWalkAreIgnored) {
  Reached(4);
  Build();
  StandOn(1);
  ui().StoryBtnClick();
  Run(0.6f);
  button(6)->PLayLevel();  // locked
  Run(1.5f);
  EXPECT_FALSE(ui().lockBtnLevel);
  EXPECT_EQ(data().CurrentLevel, 1);
  EXPECT_TRUE(Shown(ui().closeMapBtn));

  button(3)->PLayLevel();
  Run(0.3f);
  button(2)->PLayLevel();  // mid-walk
  ASSERT_TRUE(RunUntil([&] { return !Shown(ui().levelMap); }, 5));
  EXPECT_EQ(data().CurrentLevel, 3);
}

TEST_F(ScreensTest, LevelButtonsChainThemselvesAndShowLocksAndThePulse) {
  Reached(3);
  Build();
  ASSERT_EQ(static_cast<int>(ui().LvBtns.size()), data().MaxLevel);
  for (int level = 1; level <= data().MaxLevel; ++level) {
    LevelButton* b = button(level);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Prev ? b->Prev->levelCount : 0, level - 1);
    EXPECT_EQ(b->Next ? b->Next->levelCount : data().MaxLevel + 1, level + 1);
    EXPECT_EQ(b->isLocked(), level > 3) << level;
    EXPECT_EQ(b->scaleShake->enabled(), level == 3) << level;
  }
  // The marker stands on the level below the highest.
  EXPECT_EQ(ui().StandingInLv->levelCount, 2);

  // Past the last level: every button open, none pulsing.
  data().HighestLevel = data().MaxLevel + 1;
  data().UnlockNewLv.Invoke();
  for (const auto& b : ui().LvBtns) {
    EXPECT_FALSE(b->isLocked());
    EXPECT_FALSE(b->scaleShake->enabled());
  }
}

// title -> map -> story (first time) -> level 1 -> win -> map walk to 2 -> pause -> main menu.
TEST_F(ScreensTest, AFirstPlayFromTheTitleCardToTheSecondLevelAndBack) {
  Build();
  ASSERT_TRUE(Shown(ui().titlecard));
  platform::InputSimulator finger(engine());
  finger.Tap({360, 690});  // Story (screen y counts up from the bottom)
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().StoryControlBtnGroup); }, 5)) << "the story never opened";
  EXPECT_TRUE(Shown(ui().levelMap));
  // Read every page, then start.
  for (int page = 0; page < 3; ++page) {
    ui().StoryControl(true);
    ui().StoryControl(true);  // during the page change: ignored
    Run(0.8f);
  }
  EXPECT_TRUE(Shown(ui().SkipStoryBtn));
  EXPECT_FALSE(Shown(ui().NextStoryBtn));
  ui().HideStory();
  ASSERT_TRUE(RunUntil([&] { return !Shown(ui().StoryBoard); }, 6));

  button(1)->PLayLevel();
  ASSERT_TRUE(RunUntil([&] { return Fighting(); }, 15)) << "level 1 never started";
  EXPECT_FALSE(Shown(ui().levelMap));
  EXPECT_TRUE(Shown(ui().hud));
  EXPECT_EQ(ui().budCurrentLevel->text(), "Level: 1");

  // Win the fight: the monster takes its last hits.
  Enermy* monster = data().CurrentEnermy.get();
  ASSERT_TRUE(monster);
  while (monster && monster->Health > 0) monster->GetHit.Invoke();
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().win); }, 10));
  EXPECT_EQ(ui().winCurentLevel->text(), "Level: 1");
  EXPECT_EQ(Utils::GetHighestLevel(), 2);

  ui().NextLv();
  Run(0.6f);
  EXPECT_TRUE(Shown(ui().levelMap));
  EXPECT_FALSE(Shown(ui().StoryBoard));  // the story is told once
  button(2)->PLayLevel();
  ASSERT_TRUE(RunUntil([&] { return Fighting() && data().CurrentLevel == 2; }, 15)) << "level 2 never started";
  EXPECT_FALSE(Shown(ui().win));

  ui().DisplayPauseGame(true);
  Run(0.2f);
  EXPECT_TRUE(Shown(ui().pausePanel));
  ui().OnMainMenuButton();
  Run(0.7f);  // past the resume's 500 ms
  EXPECT_TRUE(Shown(ui().titlecard));
  EXPECT_FALSE(Shown(ui().pausePanel));
  EXPECT_FALSE(Shown(ui().hud));
  EXPECT_FALSE(gm().IsStarted);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  // Main menu from the pause: the launcher is free again, but takes no aim on the title card.
  EXPECT_FALSE(Player::Instantiate->IsCannotSubc);
  EXPECT_EQ(Corvane::Volleyra::InputManager::swipeEndedSubscriberCount(), 0);
}

TEST_F(ScreensTest, AfterTheLastLevelTheClosingPageShowsInsteadOfAReplay) {
  Reached(31);
  Build();
  ui().NextLv();
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().StoryEnd) && Shown(ui().CloseStoryBtn); }, 3));
  EXPECT_FALSE(Shown(ui().StoryStart));
  EXPECT_TRUE(Shown(ui().levelMap));
  // The title card now puts Survival first and shows the badge.
  ui().HideStory();
  ui().DisplayTitlecard(true);
  EXPECT_EQ(ui().SurvivalBtn->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(ui().StoryBtn->transform()->GetSiblingIndex(), 2);
  EXPECT_TRUE(Shown(ui().BtnStoryFinished));
}

TEST_F(ScreensTest, PauseStopsTheBoardAndTheBattleAndResumeContinuesTheVolley) {
  Options o;
  o.level = 1;
  Build(o);
  ASSERT_TRUE(RunUntil([&] { return Fighting() && Player::Instantiate->IsCannotSubc == false; }, 15));
  Run(1.0f);
  // A volley straight up.
  Player& player = *Player::Instantiate;
  player.EndFiring({0.2f, 1.0f, 0});
  Run(0.4f);
  ASSERT_FALSE(player.AllBallsStoped());
  ui().DisplayPauseGame(true);
  Run(0.05f);
  std::vector<platform::Vector3> balls;
  for (const auto& b : player.balls) balls.push_back(b->transform()->position());
  Enermy* monster = data().CurrentEnermy.get();
  platform::Vector3 monsterAt = monster->transform()->position();
  platform::Quaternion monsterTurn = monster->transform()->rotation();
  Run(2.0f);
  for (size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(player.balls[i]->transform()->position(), balls[i]) << i;
  EXPECT_EQ(monster->transform()->position(), monsterAt);
  EXPECT_EQ(monster->transform()->rotation(), monsterTurn);
  EXPECT_TRUE(gm().IsPausing);

  ui().DisplayPauseGame(false);
  Run(0.1f);
  bool moved = false;
  for (size_t i = 0; i < balls.size(); ++i) moved = moved || player.balls[i]->transform()->position() != balls[i];
  EXPECT_TRUE(moved) << "the volley did not go on";
  EXPECT_TRUE(player.IsCannotSubc);  // aiming waits 500 ms after the resume
  int turns = game->turnsEnded();
  EXPECT_TRUE(RunUntil([&] { return game->turnsEnded() > turns; }, 20)) << "the resumed volley never ended";
}

TEST_F(ScreensTest, GameOverShowsTheLevelInStoryAndTheScoresInSurvival) {
  Reached(6);
  Utils::SetBestScore(4);
  Build();
  EXPECT_EQ(ui().hudBestScore->text(), "4");
  ui().SurvivalBtnClick();
  ASSERT_TRUE(RunUntil([&] { return Fighting(); }, 15));
  EXPECT_TRUE(Shown(ui().hudScorePanel));
  EXPECT_FALSE(Shown(ui().EnermyHealthSlider));
  for (int turn = 2; turn <= 6; ++turn) ui().SetHUDCurrentScore(turn);
  EXPECT_EQ(ui().hudCurrentScore->text(), "6");
  EXPECT_EQ(ui().hudBestScore->text(), "6");
  EXPECT_EQ(Utils::GetBestScore(), 6);
  gm().GameOver();
  Run(0.2f);
  ASSERT_TRUE(Shown(ui().gameOver));
  EXPECT_TRUE(Shown(ui().gameOverCurrentScore));
  EXPECT_EQ(ui().gameOverCurrentScore->text(), "6");
  EXPECT_EQ(ui().gameOverBestScore->text(), "BEST 6");
  EXPECT_FALSE(Shown(ui().gameOverCurentLevel));
  EXPECT_EQ(ui().continueCost->text(), "-" + std::to_string(Corvane::Volleyra::GameConfig::instance->continueCost) + " G");

  // Back to the title and into a Story level: no Survival score lingers.
  ui().OnMainMenuButton();
  Run(0.2f);
  ui().StoryBtnClick();
  EXPECT_FALSE(Shown(ui().hudScorePanel));
  EXPECT_TRUE(ui().budCurrentLevel->gameObject()->activeSelf());
  ui().DisplayGameOver(true);
  EXPECT_TRUE(Shown(ui().gameOverCurentLevel));
  EXPECT_FALSE(Shown(ui().gameOverCurrentScore));
  EXPECT_EQ(ui().gameOverCurentLevel->text(), "Level: " + std::to_string(data().CurrentLevel));
}

TEST_F(ScreensTest, TheTitleCardLocksSurvivalBelowItsLevelAndToastsWhy) {
  int unlock = 0;
  for (int highest : {4, 5}) {
    RestartEngine();
    Reached(highest);
    Build();
    unlock = Corvane::Volleyra::GameConfig::instance->UnlockSurvivalAtLevel;
    bool locked = highest < unlock;
    EXPECT_EQ(Shown(ui().SurvivalBtnLocked), locked) << highest;
    EXPECT_EQ(Shown(ui().SurvivalBtn), !locked) << highest;
  }
  ui().SurvivalLockBtnClick();
  ASSERT_TRUE(Toast::instance);
  EXPECT_EQ(Toast::instance->current().msg, "Unlocked after reaching level " + std::to_string(unlock));
}

TEST_F(ScreensTest, EveryLabelHasItsTextInEitherLanguage) {
  for (auto language : {platform::SystemLanguage::English, platform::SystemLanguage::Vietnamese}) {
    RestartEngine();
    platform::Application::SetSystemLanguageOverride(language);
    Build();
    std::string story = language == platform::SystemLanguage::English ? "Story mode" : "Cốt truyện";
    EXPECT_EQ(ui().StoryBtn->GetComponentInChildren<platform::Text>()->text(), story);
    // Every label of every screen, shown or not, has its text (the toast's waits for a message).
    std::vector<std::string> empty;
    platform::GameObject* toastLabel = Toast::instance->messageTransform->gameObject();
    for (const auto& object : engine().scene().objects())
      if (auto* t = object->GetComponent<platform::Text>();
          t && !object->isTemplate() && object.get() != toastLabel && t->text().empty())
        empty.push_back(object->transform()->parent() ? object->transform()->parent()->gameObject()->name() + "/" + object->name() : object->name());
    std::string all;
    for (const auto& e : empty) all += e + "; ";
    EXPECT_TRUE(empty.empty()) << all;
  }
}

// Leaving a fight mid-volley leaves nothing of it behind: no shot, ball or effect a second later.
TEST_F(ScreensTest, MainMenuMidVolleyLeavesNoShotBallOrEffect) {
  Options o;
  o.level = 1;
  Build(o);
  ASSERT_TRUE(RunUntil([&] { return Fighting() && !Player::Instantiate->IsCannotSubc; }, 15));
  Run(1.0f);
  Player& player = *Player::Instantiate;
  player.EndFiring({0.1f, 1.0f, 0});
  auto count = [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    int n = 0;
    for (const auto& object : engine().scene().objects())
      if (!object->isTemplate() && object->GetComponent<T>()) ++n;
    return n;
  };
  // Mid-volley: shots in the air (as broken bricks send them), impacts fading, balls out.
  Run(0.5f);
  for (int i = 0; i < 4; ++i) {
    Character::Instantiate->Fire();
    Run(0.15f);
  }
  ASSERT_GT(count(static_cast<Bullet*>(nullptr)), 0);
  ASSERT_GT(count(static_cast<AutoDestroy*>(nullptr)), 0);
  ASSERT_GT(count(static_cast<Corvane::Volleyra::Ball*>(nullptr)), 0);
  ui().OnMainMenuButton();
  Run(1.0f);
  EXPECT_EQ(count(static_cast<Bullet*>(nullptr)), 0);
  EXPECT_EQ(count(static_cast<AutoDestroy*>(nullptr)), 0);
  int balls = 0;
  for (const auto& object : engine().scene().objects())
    if (!object->isTemplate() && object->activeInHierarchy() && object->GetComponent<Corvane::Volleyra::Ball>()) ++balls;
  EXPECT_EQ(balls, 0);
  for (const auto& object : engine().scene().objects())
    if (!object->isTemplate() && object->name() == "HeroBullet") ADD_FAILURE() << "a shot's copy is left";
}

// The space key is no shortcut in the player's game: pressed through a fight it never brings a
// second monster, and the health bar keeps following the one there is.
TEST_F(ScreensTest, AFightKeepsExactlyOneMonsterAndItsHealthBar) {
  Options o;
  o.level = 2;
  Build(o);
  ASSERT_TRUE(RunUntil([&] { return Fighting(); }, 15));
  platform::InputSimulator keys(engine());
  auto monsters = [&] {
    int n = 0;
    for (const auto& object : engine().scene().objects())
      if (!object->isTemplate() && object->activeInHierarchy() && object->GetComponent<Enermy>()) ++n;
    return n;
  };
  for (int i = 0; i < 5; ++i) {
    keys.PressKey(platform::KeyCode::Space);
    Run(1.0f);
    EXPECT_EQ(monsters(), 1) << "after press " << i + 1;
  }
  Enermy* monster = data().CurrentEnermy.get();
  ASSERT_TRUE(monster);
  platform::Slider* bar = ui().EnermyHealthSlider.get();
  EXPECT_EQ(bar->maxValue(), static_cast<float>(monster->MaxHealth));
  EXPECT_EQ(bar->value(), static_cast<float>(monster->Health));
  monster->GetHit.Invoke();
  monster->GetHit.Invoke();
  Run(0.1f);
  EXPECT_EQ(bar->value(), static_cast<float>(monster->MaxHealth - 2));
  // Its label names the monster and counts what is left.
  ASSERT_TRUE(ui().EnermyHealthText);
  EXPECT_FALSE(monster->DisplayName.empty());
  EXPECT_EQ(ui().EnermyHealthText->text(), monster->DisplayName + "  " + std::to_string(monster->MaxHealth - 2) + "/" +
                                               std::to_string(monster->MaxHealth));
}

// Opening the map decides on an interstitial (from the second opening, 3 minutes apart) and on
// the rate-us prompt (10 minutes after it was last closed, never after a rating), from level 6.
TEST_F(ScreensTest, TheMapDecidesOnInterstitialsAndTheRatingPromptByTimeAndLevel) {
  using platform::DateTime;
  using platform::TimeSpan;
  DateTime start = DateTime::Now();
  DateTime::SetFakeNow(start);
  auto stamp = [](const char* key) { return platform::PlayerPrefs::GetString(key, "0"); };
  struct Case {
    int highest;
    int openings;
    float minutesSinceAd;
    bool interstitial;
  };
  for (const Case& c : {Case{5, 2, 60, false}, Case{6, 1, 60, false}, Case{6, 2, 60, true}, Case{6, 2, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.highest) + " / " + std::to_string(c.openings) + " / " + std::to_string(c.minutesSinceAd));
    RestartEngine();
    Reached(c.highest);
    std::string before = std::to_string((start.Ticks() - static_cast<std::int64_t>(c.minutesSinceAd * TimeSpan::TicksPerMinute)));
    platform::PlayerPrefs::SetString(Corvane::Volleyra::PrefKeys::SHOW_INTERSTITIAL_ADS, before);
    Build();
    for (int i = 0; i < c.openings; ++i) {
      ui().OpenLvMap();
      Run(0.1f);
    }
    bool shown = stamp(Corvane::Volleyra::PrefKeys::SHOW_INTERSTITIAL_ADS) != before;
    EXPECT_EQ(shown, c.interstitial);
  }

  // The rating prompt: never in the first 10 minutes (closing it at launch stamps the time), then
  // at the next opening, unless the player has rated.
  for (int rated : {0, 1}) {
    RestartEngine();
    DateTime::SetFakeNow(start);
    Reached(6);
    platform::PlayerPrefs::SetInt(Corvane::Volleyra::PrefKeys::ISRATED, rated);
    Build();
    ui().OpenLvMap();
    EXPECT_FALSE(ui().isRateUsShown());
    DateTime::SetFakeNow(DateTime(start.Ticks() + 11 * TimeSpan::TicksPerMinute));
    ui().OpenLvMap();
    EXPECT_EQ(ui().isRateUsShown(), rated == 0) << "rated " << rated;
  }
}

// A story file with a text the game lacks, or a picture it cannot paint, stops start-up with the
// file and the field.
TEST_F(ScreensTest, AStoryFileWithAnUnknownTextOrPictureIsRefusedByName) {
  struct Case {
    const char* page;
    const char* field;
  };
  for (const Case& c : {Case{R"({"picture": "peace", "text": "NoSuchText"})", "/pages/1/text"},
                        Case{R"({"picture": "volcano", "text": "Story1"})", "/pages/1/picture"}}) {
    std::string path = dataDir.str() + "/story.json";
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fprintf(f,
                 R"({"pages": [{"picture": "peace", "text": "Story1"}, %s],
                     "closing": {"picture": "dawn", "text": "StoryEnd"},
                     "pageChangeSeconds": 0.5, "slideSeconds": 0.5, "walkSeconds": 1})",
                 c.page);
    std::fclose(f);
    try {
      volleyra_app::StoryData::Load(path);
      ADD_FAILURE() << "accepted " << c.page;
    } catch (const platform::DataFileError& e) {
      EXPECT_EQ(e.file(), "story.json");
      EXPECT_EQ(e.pointer(), c.field) << e.what();
    }
  }
  // The shipped file reads, every page with its words.
  volleyra_app::StoryData shipped = volleyra_app::StoryData::Load(volleyra_app::StoryData::DefaultPath());
  EXPECT_GE(shipped.pages.size(), 3u);
  for (const auto& page : shipped.pages) EXPECT_FALSE(page.words().empty());
}

}  // namespace
