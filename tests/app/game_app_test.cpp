// The whole game as the binary runs it: options, the title card's Story button, and bot fights.
#include <gtest/gtest.h>

#include "board/InputManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "platform/ui/rect_transform.h"
#include "screens/UIManager.h"
#include "story/LevelButton.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "options.h"
#include "platform/input/input_simulator.h"
#include "platform/prefs/player_prefs.h"

using volleyra_app::GameScene;
using volleyra_app::Options;
using volleyra_app::ParseOptions;

namespace {

TEST(OptionsTest, ParsesFlagsAndRefusesBadValues) {
  std::string error;
  auto o = ParseOptions({"--headless", "--bot", "--seed", "7", "--level", "3", "--data-dir", "/tmp/x"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->bot);
  EXPECT_EQ(o->seed.value_or(0), 7u);
  EXPECT_EQ(o->level, 3);
  EXPECT_EQ(o->dataDir, "/tmp/x");

  auto shot = ParseOptions({"--screenshot", "a.png"}, error);
  ASSERT_TRUE(shot);
  EXPECT_GT(shot->frames, 0);  // a picture needs frames to show anything

  struct Bad {
    std::vector<std::string> args;
    const char* mentions;
  };
  for (const Bad& bad : {Bad{{"--frames", "0"}, "--frames"}, Bad{{"--seed", "-1"}, "--seed"},
                         Bad{{"--level"}, "--level"}, Bad{{"--level", "2x"}, "--level"},
                         Bad{{"--wat"}, "--wat"}, Bad{{"--screen", "attic"}, "screens: map, story"},
                         Bad{{"--lang", "fr"}, "en or vi"}}) {
    error.clear();
    EXPECT_FALSE(ParseOptions(bad.args, error)) << bad.args[0];
    EXPECT_NE(error.find(bad.mentions), std::string::npos) << error;
  }
}

class GameAppTest : public testsupport::EngineTest {
 protected:
  // A headless game goes straight into a demo fight; `atTitle` builds it as the window build is,
  // waiting on the title card.
  std::unique_ptr<GameScene> Build(Options o, bool atTitle = false) {
    o.headless = !atTitle;
    std::string error;
    auto game = GameScene::Build(engine(), o, error);
    EXPECT_TRUE(game) << error;
    return game;
  }
  // Runs until the fight is decided or `seconds` of game time pass.
  void Play(GameScene& game, float seconds) {
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !game.finished(); ++i) {
      game.BeforeFrame();
      engine().Frame(kFrame);
    }
  }
};

TEST_F(GameAppTest, TheBotWinsTheFirstLevelAndUnlocksTheNext) {
  Options o;
  o.bot = true;
  o.level = 1;
  auto game = Build(o);
  ASSERT_TRUE(game);
  Play(*game, 240);
  EXPECT_TRUE(game->won());
  EXPECT_GT(game->turnsEnded(), 0);
  EXPECT_EQ(Corvane::Volleyra::Utils::GetHighestLevel(), 2);
}

TEST_F(GameAppTest, TheStoryButtonOnTheTitleCardStartsAFight) {
  Options o;
  auto game = Build(o, true);
  ASSERT_TRUE(game);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      game->BeforeFrame();
      engine().Frame(kFrame);
    }
  };
  frames(30);
  EXPECT_EQ(game->turnsEnded(), 0);
  EXPECT_EQ(Corvane::Volleyra::InputManager::swipeEndedSubscriberCount(), 0) << "aiming on the title card";
  // The Story button sits just above the middle of the 720 x 1280 frame (screen y counts up).
  platform::InputSimulator finger(engine());
  finger.Tap({360, 690});
  frames(60);
  auto* ui = Corvane::Volleyra::UIManager::Instantiate.get();
  ASSERT_TRUE(ui && ui->levelMap && ui->levelMap->activeSelf()) << "the Story button did not open the map";
  // A first play tells the story over the map; once it is closed, level 1 is picked.
  ASSERT_TRUE(ui->StoryBoard && ui->StoryBoard->activeSelf());
  ui->HideStory();
  frames(60 * 5);
  for (const auto& b : ui->LvBtns)
    if (b && b->levelCount == 1) b->PLayLevel();
  bool started = false;
  for (int i = 0; i < 60 * 30 && !started; ++i) {
    frames(1);
    started = Corvane::Volleyra::Player::Instantiate && !Corvane::Volleyra::Player::Instantiate->balls.empty() &&
              Corvane::Volleyra::InputManager::swipeEndedSubscriberCount() > 0;
  }
  EXPECT_TRUE(started) << "the launcher never took aim after level 1 was picked";
}

TEST_F(GameAppTest, AfterAFightTheMainMenuLeadsBackIntoANewFight) {
  Options o;
  o.bot = true;
  o.level = 10;
  auto game = Build(o);
  ASSERT_TRUE(game);
  Play(*game, 600);
  ASSERT_TRUE(game->finished());
  // Main menu is the lowest button of both panels.
  platform::InputSimulator finger(engine());
  finger.Tap(game->lost() ? platform::Vector2{360, 464} : platform::Vector2{360, 470});
  for (int i = 0; i < 30; ++i) engine().Frame(kFrame);
  EXPECT_FALSE(game->finished());
  finger.Tap({360, 690});  // Story: the map slides in
  for (int i = 0; i < 60; ++i) engine().Frame(kFrame);
  auto* ui = Corvane::Volleyra::UIManager::Instantiate.get();
  ASSERT_TRUE(ui);
  if (ui->isShopShown()) ui->DisplayShop(false);  // the shop comes up over the map
  // Before any level is passed (the fight was lost), the story tells itself over the map first.
  if (ui->StoryBoard && ui->StoryBoard->activeSelf()) ui->HideStory();
  for (int i = 0; i < 40; ++i) engine().Frame(kFrame);
  LevelButton* highest = nullptr;
  for (const auto& b : ui->LvBtns)
    if (b && b->levelCount == Corvane::Volleyra::Utils::GetHighestLevel()) highest = b.get();
  ASSERT_TRUE(highest);
  highest->PLayLevel();  // the highest unlocked level
  int turnsBefore = game->turnsEnded();
  bool newTurn = false;
  for (int i = 0; i < 60 * 60 && !newTurn; ++i) {
    game->BeforeFrame();
    engine().Frame(kFrame);
    newTurn = game->turnsEnded() > turnsBefore;
  }
  EXPECT_TRUE(newTurn) << "no volley was played in the fight after the main menu";
}

}  // namespace
