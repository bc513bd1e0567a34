// The ad gateway against the scripted network: when the rewarded video reports success, failure
// or not available, how each placement is (re)loaded, and which identifiers are used.
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "log_capture.h"
#include "platform/services/scripted_ads.h"
#include "platform/services/services.h"
#include "skills/AdManager.h"

using namespace platform;

namespace {

// Checks AdManager from the outside, by what one scripted network and the log have seen:
// identifiers, load and show counts, and how often each listener ran. Create builds the component
// and steps once so that Start sets up the three placements. A test then plays the network's part,
// for instance with CompleteLoad, FailLoad or Earn, and steps again before it reads the counters,
// since an outcome is delivered on a later frame. A press that finds no video is different: it
// reports inside PlayRewarded, with no step needed. The counters live in the fixture and add up
// over a whole test.
class AdManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    net = Services::Current().AdsAs<ScriptedAds>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use net without
    // checking it again.
    ASSERT_NE(net, nullptr);
  }

  // Made the way the scene makes it: settings first, then the object comes alive.
  AdManager* Create(bool testMode = false) {
    GameObject* go = Make("Ads");
    // An inactive object keeps the new component asleep. On an active one it would wake inside
    // AddComponent, before a single identifier was written.
    go->SetActive(false);
    auto* ads = go->AddComponent<AdManager>();
    ads->IsTestMode = testMode;
    // All nine strings differ, so an identifier taken from the wrong mode or platform shows up in
    // the comparison. The iOS ones are never expected.
    ads->BannerBottomId_Android = "banner-android";
    ads->RewardedId_Android = "rewarded-android";
    ads->Interstitial_Android = "interstitial-android";
    ads->BannerBottomId_IOS = "banner-ios";
    ads->RewardedId_IOS = "rewarded-ios";
    ads->Interstitial_IOS = "interstitial-ios";
    ads->BannerBottomId_TEST = "banner-test";
    ads->RewardedId_TEST = "rewarded-test";
    ads->Interstitial_TEST = "interstitial-test";
    // A listener set up with the scene is dropped when the component comes alive.
    ads->RewardedSuccess.Subscribe(this, [this] { ++sceneListener; });
    go->SetActive(true);
    // These have to come after SetActive(true): subscribed earlier, they would be dropped like the
    // scene's listener and the counters would stay at 0.
    ads->RewardedSuccess.Subscribe(this, [this] { ++success; });
    ads->RewardedFail.Subscribe(this, [this] { ++fail; });
    ads->RewardedNotAvailable.Subscribe(this, [this] { ++notAvailable; });
    Step();  // Start: the three placements
    return ads;
  }

  ScriptedAds* net = nullptr;
  testsupport::LogCapture log;
  int success = 0, fail = 0, notAvailable = 0, sceneListener = 0;
};

TEST_F(AdManagerTest, PlacementsUseTheReleaseOrTheTestIdentifiers) {
  struct Case {
    bool testMode;
    const char *banner, *rewarded, *interstitial;
  };
  for (const Case& c : {Case{false, "banner-android", "rewarded-android", "interstitial-android"},
                        Case{true, "banner-test", "rewarded-test", "interstitial-test"}}) {
    AdManager* ads = Create(c.testMode);
    ASSERT_TRUE(net->banner && net->rewarded && net->interstitial);
    EXPECT_EQ(net->banner->adUnitId, c.banner);
    EXPECT_EQ(net->rewarded->adUnitId, c.rewarded);
    EXPECT_EQ(net->interstitial->adUnitId, c.interstitial);
    EXPECT_EQ(ads->rewardedId(), c.rewarded);
    // Start loads the video and the interstitial; the banner waits for its first show.
    EXPECT_EQ(net->rewarded->loadRequests, 1);
    EXPECT_EQ(net->interstitial->loadRequests, 1);
    EXPECT_EQ(net->banner->loadRequests, 0);
    // Destroyed at once, so the second round starts without the first component. That round
    // expects one load again, not two, because net then points at the new placements.
    DestroyImmediate(ads->gameObject());
  }
  EXPECT_EQ(net->initializeCalls, 2);
}

TEST_F(AdManagerTest, PressBeforeTheFirstLoadReportsNotAvailableOnceAndLoadsAgain) {
  AdManager* ads = Create();
  ads->PlayRewarded();
  EXPECT_EQ(notAvailable, 1);
  // Start's request is still open, and the press adds its own: 1 + 1 = 2.
  EXPECT_EQ(net->rewarded->loadRequests, 2);
  EXPECT_EQ(net->rewarded->shows, 0);
  // Gives a delayed success or failure the chance to arrive before both are expected to be 0.
  Step();
  EXPECT_EQ(success + fail, 0);
  EXPECT_EQ(sceneListener, 0);
}

TEST_F(AdManagerTest, AWatchedVideoSucceedsOnceAfterANewLoadStarted) {
  AdManager* ads = Create();
  net->rewarded->CompleteLoad();
  Step();
  EXPECT_TRUE(log.Has("HandleRewardedAdLoaded event received"));
  ads->PlayRewarded();
  EXPECT_EQ(net->rewarded->shows, 1);
  // -1 can't be a real count, so a listener that never ran is not mistaken for one that saw no
  // loads.
  int loadsWhenEarned = -1;
  ads->RewardedSuccess.Subscribe(this, [&] { loadsWhenEarned = net->rewarded->loadRequests; });
  net->rewarded->Earn(1, "coins");
  EXPECT_EQ(success, 0) << "outcomes never arrive inside the call";
  Step();
  EXPECT_EQ(success, 1);
  // Start's load plus the new one. The count is taken inside the listener, which proves the reload
  // was requested before success was raised.
  EXPECT_EQ(loadsWhenEarned, 2);
  EXPECT_TRUE(log.Has("HandleRewardedAdRewarded event received for 1 coins"));
  EXPECT_TRUE(log.Has("HandleRewardedAdClosed event received"));
  // The new load has not finished: the next press finds nothing.
  ads->PlayRewarded();
  EXPECT_EQ(notAvailable, 1);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0);
}

TEST_F(AdManagerTest, AVideoClosedEarlyRaisesNothingAndTheNextPressFindsNone) {
  AdManager* ads = Create();
  net->rewarded->CompleteLoad();
  Step();
  ads->PlayRewarded();
  net->rewarded->CloseEarly();
  Step(3);
  // Counters only grow, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(success + fail + notAvailable, 0);
  EXPECT_EQ(net->rewarded->loadRequests, 1) << "a closed video is not reloaded by itself";
  ads->PlayRewarded();
  EXPECT_EQ(notAvailable, 1);
  EXPECT_EQ(net->rewarded->loadRequests, 2);
}

TEST_F(AdManagerTest, FailuresToLoadOrToShowReportFailureAndAreNotRetried) {
  AdManager* ads = Create();
  net->rewarded->FailLoad("no fill");
  Step();
  EXPECT_EQ(fail, 1);
  EXPECT_TRUE(log.Has("HandleRewardedAdFailedToLoad event received with message: no fill"));
  EXPECT_EQ(net->rewarded->loadRequests, 1);
  // The script finishes a load without a new request, which makes a video available again while
  // the request count is still 1.
  net->rewarded->CompleteLoad();
  Step();
  ads->PlayRewarded();
  net->rewarded->FailShow("player gone");
  Step();
  // One failure from the load and one from the show; both arrive through the same event.
  EXPECT_EQ(fail, 2);
  EXPECT_TRUE(log.Has("HandleRewardedAdFailedToShow event received with message: player gone"));
  EXPECT_EQ(success + notAvailable, 0);
}

TEST_F(AdManagerTest, AShownInterstitialIsNotReloadedUntilTheNextAttempts) {
  AdManager* ads = Create();
  net->interstitial->CompleteLoad();
  Step();
  ads->ShowInterstitial();
  EXPECT_EQ(net->interstitial->shows, 1);
  EXPECT_EQ(net->interstitial->loadRequests, 1);
  ads->ShowInterstitial();
  ads->ShowInterstitial();
  EXPECT_EQ(net->interstitial->shows, 1);
  // The show itself requested nothing. Each of the two presses that found no ad requested one
  // load: 1 + 2 = 3.
  EXPECT_EQ(net->interstitial->loadRequests, 3);
  net->interstitial->CompleteLoad();
  Step();
  ads->ShowInterstitial();
  EXPECT_EQ(net->interstitial->shows, 2);
}

TEST_F(AdManagerTest, EveryBannerShowSendsANewRequestAndHidingFirstIsHarmless) {
  AdManager* ads = Create();
  ads->ShowBanner(false);
  EXPECT_FALSE(net->banner->visible);
  for (int i = 0; i < 3; ++i) ads->ShowBanner(true);
  // Hiding requested nothing and each show requested one load, even with the banner already
  // visible: 0 + 3 = 3.
  EXPECT_EQ(net->banner->loadRequests, 3);
  EXPECT_TRUE(net->banner->visible);
  ads->ShowBanner(false);
  EXPECT_FALSE(net->banner->visible);
  EXPECT_TRUE(log.Has("ShowBanner True"));
  EXPECT_TRUE(log.Has("ShowBanner False"));
}

// Screens hide the banner at every change of screen: the log tells each change, and the repeats
// only at the debug level.
TEST_F(AdManagerTest, TheBannerLogsEachChangeAndItsRepeatsOnlyAtTheDebugLevel) {
  AdManager* ads = Create();
  for (platform::LogLevel level : {platform::LogLevel::Normal, platform::LogLevel::Debug}) {
    platform::Debug::SetLevel(level);
    log.Clear();
    // Six calls with three changes: the first hide counts although nothing was shown yet, then the
    // first show, then the last hide. The second round begins already hidden, so only its total of
    // six is compared.
    for (bool show : {false, false, true, true, true, false}) ads->ShowBanner(show);
    std::vector<std::string> banner;
    for (const std::string& l : log.lines)
      if (l.rfind("ShowBanner ", 0) == 0) banner.push_back(l);
    const std::vector<std::string> changes = {"ShowBanner False", "ShowBanner True", "ShowBanner False"};
    if (level == platform::LogLevel::Normal) EXPECT_EQ(banner, changes);
    else EXPECT_EQ(banner.size(), 6u);
  }
}

}  // namespace
