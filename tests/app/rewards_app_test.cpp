// The free-coins panel in the whole game, played with simulated touches on the desktop
// providers: a rewarded video watched to the end, and a share through the share sheet.
#include <gtest/gtest.h>

#include "board/Utils.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "log_capture.h"
#include "options.h"
#include "platform/device/clipboard.h"
#include "platform/device/date_time.h"
#include "platform/input/input_simulator.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/house_ads.h"
#include "platform/services/services.h"
#include "screens/UIManager.h"
#include "ui_probe.h"

using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using testsupport::FindButton;

namespace {

class RewardsAppTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::DateTime::SetFakeNow(platform::DateTime(2026, 12, 24, 9, 0, 0));
    volleyra_app::Options o;
    o.lang = "en";  // not headless: a headless game goes straight into a demo fight
    std::string error;
    game = volleyra_app::GameScene::Build(engine(), o, error);
    ASSERT_TRUE(game) << error;
    Run(0.5f);
  }
  void TearDown() override {
    game.reset();
    platform::DateTime::SetFakeNow(std::nullopt);
    EngineTest::TearDown();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      game->BeforeFrame();
      engine().Frame(kFrame);
    }
  }
  // Presses the button that reads `caption`, as a finger would.
  void Press(const std::string& caption) {
    platform::Button* b = FindButton(caption);
    ASSERT_NE(b, nullptr) << "no button reads \"" << caption << "\"";
    platform::InputSimulator(engine()).Tap(testsupport::ScreenCenter(*b));
    Run(0.1f);
  }

  testsupport::LogCapture log;
  std::unique_ptr<volleyra_app::GameScene> game;
};

TEST_F(RewardsAppTest, AVideoWatchedFromTheTitleCardEarnsItsCoins) {
  int before = Utils::GetCoins();
  Press("Add gold");
  ASSERT_TRUE(UIManager::Instantiate->isRewardShown());
  EXPECT_TRUE(testsupport::ShowsText(std::to_string(before) + " Gold"));
  Run(1.5f);  // the house network fills the video
  Press("Watch Ads (Free)");
  auto* house = platform::Services::Current().AdsAs<platform::HouseAds>();
  ASSERT_TRUE(house && house->card()) << "the rewarded card did not open";
  EXPECT_EQ(FindButton("Collect"), nullptr) << "nothing to collect while the countdown runs";
  Run(5.2f);
  Press("Collect");
  Run(0.2f);
  EXPECT_EQ(house->card(), nullptr);
  EXPECT_EQ(Utils::GetCoins(), before + 30);
  EXPECT_TRUE(testsupport::ShowsText(std::to_string(before + 30) + " Gold"));
  EXPECT_EQ(log.Toasts().back(), "+ 30 Gold");
  // The next video is loading again; a second press before it fills reports none.
  Press("Watch Ads (Free)");
  EXPECT_EQ(log.Toasts().back(), "There are currently no ads to show");
}

TEST_F(RewardsAppTest, AShareThroughTheShareSheetEarnsOnceAndStartsTheCoolDown) {
  int before = Utils::GetCoins();
  Press("Add gold");
  Press("Share with friends");
  Run(0.1f);
  ASSERT_TRUE(testsupport::ShowsText("Send the link to a friend any way you like"));
  Press("Copy link");
  Run(0.1f);
  EXPECT_EQ(platform::Clipboard::GetText(), "https://play.google.com/store/apps/details?id=com.corvane.volleyra");
  EXPECT_EQ(Utils::GetCoins(), before + 50);
  EXPECT_EQ(log.Toasts().back(), "Share succeeded: +50 Gold");
  EXPECT_EQ(platform::PlayerPrefs::GetString("FBInviteTime", "0"), platform::DateTime::Now().TicksText());
  Press("Share with friends");
  EXPECT_EQ(log.Toasts().back(), "Please try again in 360 minutes");
  EXPECT_EQ(FindButton("Copy link"), nullptr) << "no sheet while cooling down";
  Press("Close");
  EXPECT_FALSE(UIManager::Instantiate->isRewardShown());
}

}  // namespace
