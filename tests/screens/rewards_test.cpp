// The free-coins panel's outcomes, the share cool-down, the rate-us and interstitial timing on the
// local clock, and the purchase, against the scripted services.
#include "screens/Lang.h"
#include "platform/device/clipboard.h"
#include "platform/device/application.h"
#include "rewards_fixture.h"

using namespace platform;
using namespace Corvane::Volleyra;

namespace {

// The tests call the panel's handlers on `ui` and play the other side themselves: an ad, share or
// store reply is scripted, then Step() runs so that its result reaches the coins, labels and
// toasts. Time moves in jumps, through Advance or by storing an older stamp, so limits of minutes
// and hours are checked on both sides without waiting.
class RewardsScreenTest : public testsupport::RewardsTest {
 protected:
  // The level map opening with `highest` levels unlocked (the map itself is not in this scene).
  void OpenMap(int highest) {
    // The level is stored first because opening the map is what decides on the rate-us offer, and
    // that decision depends on the level: 6 may be asked, 5 is not.
    Utils::SetHighestLevel(highest);
    ui->OpenLvMap();
  }
};

TEST_F(RewardsScreenTest, OpeningTheRewardPanelCountsAndShowsTheBalance) {
  for (int i = 0; i < 3; ++i) ui->ShowReward(true);
  ui->ShowReward(false);
  // Each call with true counts, even while the panel is already open, and the closing call adds
  // nothing: 3, not 1 or 4.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::OPENED_REWARD, 0), 3);
  EXPECT_FALSE(ui->isRewardShown());
  EXPECT_EQ(ui->rewardCoin->text(), std::to_string(Coins()) + " Gold");
}

TEST_F(RewardsScreenTest, AWatchedVideoGrantsItsCoinsAndUpdatesBothLabels) {
  int before = Coins();
  ads->rewarded->CompleteLoad();
  Step();
  ui->OnShowRewardVideo();
  // The ad reports an amount of 1, but the balance grows by kVideo, which the toast below shows as
  // 30.
  ads->rewarded->Earn(1, "coins");
  Step();
  EXPECT_EQ(Coins(), before + kVideo);
  EXPECT_EQ(ui->rewardCoin->text(), std::to_string(before + kVideo) + " Gold");
  EXPECT_EQ(ui->hudCoin->text(), std::to_string(before + kVideo) + " G");
  EXPECT_EQ(log.Toasts(), std::vector<std::string>{"+ 30 Gold"});
}

TEST_F(RewardsScreenTest, NoVideoOrAFailedOneOnlyExplains) {
  int before = Coins();
  ui->OnShowRewardVideo();  // nothing loaded yet
  ads->rewarded->FailLoad("no fill");
  Step();
  // Order matters in this comparison: the first toast answers the press with nothing loaded, the
  // second the failed load.
  EXPECT_EQ(log.Toasts(), (std::vector<std::string>{"There are currently no ads to show",
                                                    "Cannot load ADS now, please try again later."}));
  EXPECT_EQ(Coins(), before);
}

TEST_F(RewardsScreenTest, TheShareButtonWaitsSixHoursAfterARewardedShare) {
  struct Case {
    TimeSpan since;  // since the last rewarded share
    const char* toast;  // null: it shares
  };
  // The wait left is rounded up to whole minutes: 5 h 58 min 30 s leaves 1.5 minutes and reads 2,
  // and 90.2 minutes left reads 91. The limit itself is still refused, with 0 minutes, so sharing
  // needs strictly more than six hours.
  const Case cases[] = {
      {TimeSpan::FromHours(5) + TimeSpan::FromMinutes(58) + TimeSpan::FromSeconds(30), "Please try again in 2 minutes"},
      {TimeSpan::FromHours(6) - TimeSpan::FromMinutes(90.2), "Please try again in 91 minutes"},
      {TimeSpan::FromHours(6), "Please try again in 0 minutes"},
      {TimeSpan::FromHours(6) + TimeSpan::FromSeconds(1), nullptr},
  };
  for (const Case& c : cases) {
    log.Clear();
    size_t shares = social->shares.size();
    // Writing the stamp anew from the current time makes each row independent of the one before.
    // Shares pile up in the scripted service, hence the count taken before the press.
    SetStamp(PrefKeys::FBInviteTime, Now() - c.since);
    ui->OnShareButton();
    if (c.toast) {
      EXPECT_EQ(log.Toasts(), std::vector<std::string>{c.toast});
      EXPECT_EQ(social->shares.size(), shares);
    } else {
      EXPECT_TRUE(log.Toasts().empty());
      EXPECT_EQ(social->shares.size(), shares + 1);
    }
  }
}

TEST_F(RewardsScreenTest, AShareStampThatDoesNotParseCountsAsLongAgo) {
  // A word and a number too large for 64 bits must not lock the button for good. The shares here
  // get no reply, and an unanswered one does not block the next press.
  for (const char* stamp : {"", "yesterday", "99999999999999999999999"}) {
    PlayerPrefs::SetString(PrefKeys::FBInviteTime, stamp);
    size_t shares = social->shares.size();
    ui->OnShareButton();
    EXPECT_EQ(social->shares.size(), shares + 1) << '"' << stamp << '"';
  }
}

TEST_F(RewardsScreenTest, ARewardedShareStartsTheCoolDownACancelledOneDoesNot) {
  ui->OnShareButton();
  // The leading true marks the result as cancelled; the default ShareResult further down is the
  // successful one.
  social->ReplyShare(ShareResult{true, "", "{}", ""});
  Step();
  ui->OnShareButton();  // cancelled: shares again at once
  EXPECT_EQ(social->shares.size(), 2u);
  social->ReplyShare(ShareResult{});
  Step();
  log.Clear();
  ui->OnShareButton();
  EXPECT_EQ(social->shares.size(), 2u);
  // Six hours are 360 minutes. Because the wait is rounded up, the few frames stepped since the
  // reply could not turn this into 359.
  EXPECT_EQ(log.Toasts(), std::vector<std::string>{"Please try again in 360 minutes"});
}

TEST_F(RewardsScreenTest, RateUsIsOfferedTenMinutesAfterLaterAndNeverAfterRating) {
  EXPECT_EQ(Stamp(PrefKeys::SHOW_RATED_TIME), Now().TicksText()) << "the start step hides it, stamping the launch";
  Advance(TimeSpan::FromMinutes(10));
  OpenMap(6);
  EXPECT_FALSE(ui->isRateUsShown()) << "exactly 10 minutes is not yet past";
  Advance(TimeSpan::FromSeconds(1));
  // The time condition is already met here, so only the level can hold the offer back. This
  // opening does not restart the wait either, as the next one at level 6 shows the offer.
  OpenMap(5);
  EXPECT_FALSE(ui->isRateUsShown()) << "below level 6 the map never asks";
  OpenMap(6);
  EXPECT_TRUE(ui->isRateUsShown());
  ui->showRateUs(false);  // Later
  Advance(TimeSpan::FromMinutes(9));
  OpenMap(7);
  EXPECT_FALSE(ui->isRateUsShown());
  // Together with the 9 minutes above this makes 10 min 1 s since the offer was put off, so
  // closing it must have set a new stamp.
  Advance(TimeSpan::FromMinutes(1) + TimeSpan::FromSeconds(1));
  OpenMap(7);
  ASSERT_TRUE(ui->isRateUsShown());

  std::vector<std::string> opened;
  // The launcher is shared by the whole process and this one refers to the local `opened`, so it
  // is cleared right after the call that uses it.
  Application::SetUrlLauncher([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  ui->RateUs();
  Application::SetUrlLauncher({});
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.volleyra"});
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ISRATED, 0), 1);
  EXPECT_FALSE(ui->isRateUsShown());
  Step();
  EXPECT_TRUE(log.Toasts().empty()) << "an opened page needs no word";

  // With no browser to open the page, the player is told and finds the link on the clipboard.
  Application::SetUrlLauncher([](const std::vector<std::string>&) { return false; });
  ui->RateUs();
  Application::SetUrlLauncher({});
  Step();
  EXPECT_EQ(platform::Clipboard::GetText(), "https://play.google.com/store/apps/details?id=com.example.volleyra");
  EXPECT_EQ(log.Toasts(), std::vector<std::string>{Lang::RateNoBrowser()});
  Advance(TimeSpan::FromDays(30));
  // Both the wait and the level would allow the offer now; the stored rating alone keeps it away.
  OpenMap(9);
  EXPECT_FALSE(ui->isRateUsShown());
}

TEST_F(RewardsScreenTest, TheMapShowsAnInterstitialFromTheSecondOpeningAndThreeMinutesApart) {
  ads->interstitial->CompleteLoad();
  Step();
  auto shows = [&] { return ads->interstitial->shows; };
  OpenMap(6);
  EXPECT_EQ(shows(), 0) << "never at the first opening since launch";
  // No longer the first opening, but level 5 gets no interstitial; the following one at level 6
  // does.
  OpenMap(5);
  EXPECT_EQ(shows(), 0);
  OpenMap(6);
  EXPECT_EQ(shows(), 1);
  EXPECT_EQ(Stamp(PrefKeys::SHOW_INTERSTITIAL_ADS), Now().TicksText());
  // A second ad is made ready so that its absence at exactly 3 minutes can only come from the
  // interval, which must be strictly exceeded.
  ads->interstitial->CompleteLoad();
  Step();
  Advance(TimeSpan::FromMinutes(3));
  OpenMap(6);
  EXPECT_EQ(shows(), 1);
  Advance(TimeSpan::FromSeconds(1));
  OpenMap(6);
  EXPECT_EQ(shows(), 2);
}

TEST_F(RewardsScreenTest, APurchaseGrantsTheGoldPackOrNamesWhyItFailed) {
  int before = Coins();
  ui->OnPurchaseButton();
  // An assertion that stops the test, since the replies below answer this request.
  ASSERT_EQ(store->requested, std::vector<std::string>{"gold.pack"});
  store->Succeed();
  Step();
  EXPECT_EQ(Coins(), before + kPayment);
  EXPECT_EQ(ui->hudCoin->text(), std::to_string(before + kPayment) + " G");
  EXPECT_EQ(ui->rewardCoin->text(), std::to_string(before + kPayment) + " Gold");
  ui->OnPurchaseButton();
  store->Fail(PurchaseFailureReason::UserCancelled);
  Step();
  EXPECT_EQ(Coins(), before + kPayment);
  // A version without a store says so plainly, with no reason's name.
  ui->OnPurchaseButton();
  store->Fail(PurchaseFailureReason::PurchasingUnavailable);
  Step();
  EXPECT_EQ(Coins(), before + kPayment);
  // The log is not cleared between the three purchases, so this checks one toast for each, in
  // order, and none besides.
  EXPECT_EQ(log.Toasts(), (std::vector<std::string>{"Purchase Succeeded: +1500 Gold", "Purchase failed: cancelled",
                                                    "Purchases are not available in this version"}));
}

}  // namespace
