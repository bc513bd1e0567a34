// The providers a desktop player uses, driven by simulated presses: the house ads' fill, the
// rewarded card's countdown, the share sheet's clipboard, the store of this version and the sandbox
// store's outcomes. And the rule they all keep: a callback never runs inside the call that started it.
#include "engine_fixture.h"
#include "log_capture.h"
#include "platform/device/application.h"
#include "platform/device/clipboard.h"
#include "platform/input/input_simulator.h"
#include "platform/services/desktop_social.h"
#include "platform/services/desktop_store.h"
#include "platform/services/sandbox_store.h"
#include "platform/services/service_ui.h"
#include "platform/services/house_ad_card.h"
#include "platform/services/house_ads.h"
#include "platform/services/main_thread.h"
#include "ui_probe.h"

using namespace platform;
using testsupport::FindButton;

namespace {

// A test starts a provider, checks that nothing has been reported yet, then steps the engine and
// taps the sheet or card by its button's caption. Pages that would open in a browser are recorded
// in `opened` instead.
class DesktopProvidersTest : public testsupport::EngineTest {
 protected:
  void Press(const std::string& caption) {
    Step();  // lay the sheet out
    Button* b = FindButton(caption);
    // A fatal assertion leaves only this helper, so the test goes on after a missing button. It
    // still counts as failed, and the null pointer is not used.
    ASSERT_NE(b, nullptr) << caption;
    InputSimulator(engine()).Tap(testsupport::ScreenCenter(*b));
    Step(2);
  }
  void SetUp() override {
    EngineTest::SetUp();
    // The launcher is global and holds `this`, so TearDown has to clear it before the fixture goes
    // away.
    Application::SetUrlLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override {
    Application::SetUrlLauncher({});
    EngineTest::TearDown();
  }
  testsupport::LogCapture log;
  std::vector<std::string> opened;
};

TEST_F(DesktopProvidersTest, PostedWorkRunsInTheAsyncPhaseAfterItsDelay) {
  std::vector<int> order;
  // The delayed job is posted first and still runs second, so the delay decides and not the order
  // of posting.
  PostToMainThread([&] { order.push_back(2); }, 0.5);
  PostToMainThread([&] { order.push_back(1); });
  EXPECT_TRUE(order.empty());
  Step();
  EXPECT_EQ(order, std::vector<int>{1});
  StepSeconds(0.5f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(DesktopProvidersTest, TheRewardedCardEarnsWhenItsCountdownEndsAndNotWhenSkipped) {
  HouseAdSettings settings;
  settings.fillSeconds = 1;
  settings.rewardedSeconds = 3;
  HouseAds ads(settings);
  auto video = ads.CreateRewardedAd("house");
  // The local `opened` counts ad openings and hides the fixture's list of pages for the length of
  // this test.
  int loaded = 0, opened = 0, closed = 0;
  std::vector<Reward> rewards;
  video->OnAdLoaded.Subscribe(this, [&] { ++loaded; });
  video->OnAdOpening.Subscribe(this, [&] { ++opened; });
  video->OnUserEarnedReward.Subscribe(this, [&](Reward r) { rewards.push_back(r); });
  video->OnAdClosed.Subscribe(this, [&] { ++closed; });

  // Both rounds use the same ad object, watched to the end first and skipped second. Each needs
  // its own load, because showing consumes it.
  for (bool watch : {true, false}) {
    video->LoadAd(AdRequest::Default());
    // The two steps, 0.9 s and then 1.1 s in total, sit on either side of the one-second fill.
    StepSeconds(0.9f);
    EXPECT_FALSE(video->IsLoaded()) << "a load takes its fill time";
    StepSeconds(0.2f);
    ASSERT_TRUE(video->IsLoaded());
    video->Show();
    EXPECT_FALSE(video->IsLoaded()) << "showing uses the loaded video up";
    Step();
    ASSERT_NE(ads.card(), nullptr);
    EXPECT_TRUE(testsupport::ShowsText("Reward in 3"));
    if (watch) {
      StepSeconds(3.1f);
      EXPECT_TRUE(testsupport::ShowsText("Reward earned!"));
      // The reward is already there before Collect is pressed: the end of the countdown earns it,
      // and the button only closes the card.
      EXPECT_EQ(rewards.size(), 1u);
      Press("Collect");
    } else {
      StepSeconds(1.5f);
      // About 1.5 of the 3 seconds are left, and the caption rounds up to 2.
      EXPECT_TRUE(testsupport::ShowsText("Reward in 2"));
      Press("Skip");
      // Long enough for the rest of the countdown, so a skipped card that kept counting would show
      // up as a second reward below.
      StepSeconds(3);
    }
    EXPECT_EQ(ads.card(), nullptr);
  }
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(closed, 2);
  ASSERT_EQ(rewards.size(), 1u) << "a skipped video earns nothing";
  // Showing with nothing loaded reports a failure to show, later.
  int failed = 0;
  video->OnAdFailedToShow.Subscribe(this, [&](std::string) { ++failed; });
  video->Show();
  EXPECT_EQ(failed, 0);
  Step();
  EXPECT_EQ(failed, 1);
}

TEST_F(DesktopProvidersTest, TheInterstitialsCloseButtonComesAfterItsDelayAndTheBannerAfterItsFill) {
  HouseAdSettings settings;
  settings.fillSeconds = 0.5f;
  settings.interstitialCloseDelay = 2;
  settings.bannerLines = {"Try Survival"};
  HouseAds ads(settings);
  auto full = ads.CreateInterstitial("house");
  auto banner = ads.CreateBannerView("house", AdSize::Banner(), AdPosition::Bottom);
  full->LoadAd(AdRequest::Default());
  banner->LoadAd(AdRequest::Default());
  banner->Show();
  EXPECT_EQ(ads.bannerStrip(), nullptr) << "nothing to show before the fill";
  // Show() was called before the fill and is not repeated; the banner remembers it and appears
  // once its content has arrived.
  StepSeconds(0.6f);
  ASSERT_NE(ads.bannerStrip(), nullptr);
  EXPECT_TRUE(testsupport::ShowsText("Try Survival"));
  banner->Hide();
  // Hiding switches the strip off but keeps the object, which is why it can still be asked for its
  // state.
  EXPECT_FALSE(ads.bannerStrip()->activeSelf());
  banner->LoadAd(AdRequest::Default());  // screens reload the banner each time they show it
  banner->Show();
  EXPECT_TRUE(ads.bannerStrip()->activeSelf()) << "the last line stays up while the next fills";
  // Its load was started together with the banner's and was filled during the same 0.6 s.
  full->Show();
  Step();
  EXPECT_EQ(FindButton("Close"), nullptr);
  // Passes the two-second delay. Press fails the test by itself if the button has not appeared by
  // then.
  StepSeconds(2.1f);
  Press("Close");
  EXPECT_EQ(ads.card(), nullptr);
}

// Only copying the link is a share; opening the game's own page is a look that leaves the sheet up.
TEST_F(DesktopProvidersTest, TheShareSheetCopiesTheLinkOrOnlyOpensThePageOrCancels) {
  DesktopSocial social("test-app");
  std::vector<ShareResult> results;
  auto share = [&] {
    social.ShareLink({"https://example.com/app?id=x", "Beat me", "Beat me", ""},
                     [&](const ShareResult& r) { results.push_back(r); });
  };
  share();
  Press("Copy link");
  EXPECT_EQ(Clipboard::GetText(), "https://example.com/app?id=x");
  share();
  Press("Open page");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/app?id=x"});
  EXPECT_NE(social.sheet(), nullptr);
  // Still only the result of the copy, and the sheet stays open for the Cancel that follows.
  EXPECT_EQ(results.size(), 1u) << "opening the page earns nothing";
  Press("Cancel");
  share();
  share();  // a second request replaces the first sheet, which counts as cancelled
  // The replaced sheet reports its cancellation only on a later step, as the other outcomes do.
  Step();
  // In order: the copied link, the Cancel button and the sheet that was replaced. The newest sheet
  // is still open and has not reported.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_FALSE(results[0].Cancelled);
  EXPECT_EQ(results[0].Error, "");
  EXPECT_EQ(results[0].PostId, "") << "nothing is posted, so there is no post identifier";
  EXPECT_TRUE(results[1].Cancelled);
  EXPECT_TRUE(results[2].Cancelled);
  EXPECT_EQ(social.sheet() != nullptr, true);

  // The sheet speaks the game's language.
  service_ui::SetTranslator([](const std::string& en) { return en == "Copy link" ? std::string("Chép liên kết") : en; });
  share();
  Step();
  // The translator is global and is removed before the check; the caption on the open sheet keeps
  // the text it was given.
  service_ui::SetTranslator({});
  EXPECT_TRUE(testsupport::ShowsText("Chép liên kết"));
}

TEST_F(DesktopProvidersTest, TheStoreOfThisVersionSaysPurchasesAreUnavailableWithoutASheet) {
  DesktopStore store({{"gold", "Pile of Gold", "$1.99"}});
  std::vector<PurchaseFailureReason> failures;
  bool succeeded = false;
  // The product is in the store's own list, so the refusal is about the store as a whole and not
  // about an unknown product.
  store.Purchase("gold", [&](const Product&) { succeeded = true; },
                 [&](const Product&, PurchaseFailureReason r) { failures.push_back(r); });
  EXPECT_TRUE(failures.empty()) << "the answer arrives later";
  Step();
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(failures, std::vector<PurchaseFailureReason>{PurchaseFailureReason::PurchasingUnavailable});
  EXPECT_EQ(FindButton("Buy"), nullptr);
}

TEST_F(DesktopProvidersTest, TheSandboxStoreSellsTheAskedProductOrFailsWithAReason) {
  SandboxStore store({{"gold", "Pile of Gold", "$1.99"}, {"gems", "Gems", "$4.99"}});
  std::vector<std::string> outcomes;
  auto buy = [&](const std::string& id) {
    store.Purchase(
        id, [&](const Product& p) { outcomes.push_back("ok " + p.id); },
        [&](const Product& p, PurchaseFailureReason r) { outcomes.push_back(std::string(ToString(r)) + " " + p.id); });
  };
  buy("gold");
  Step();
  EXPECT_TRUE(testsupport::ShowsText("Sandbox: no payment is taken"));
  // The sheet lists the other products as well, yet buying must deliver the one that was asked
  // for, hence "ok gold" below.
  EXPECT_TRUE(testsupport::ShowsText("Gems"));
  Press("Buy");
  buy("gold");
  Press("Cancel");
  // An id outside the list opens no sheet to answer; the failure arrives by itself, carrying the
  // id that was asked for.
  buy("nothing");
  EXPECT_EQ(outcomes.size(), 2u) << "even a refusal arrives later";
  Step();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok gold", "UserCancelled gold", "ProductUnavailable nothing"}));
  EXPECT_EQ(store.sheet(), nullptr);
}

}  // namespace
