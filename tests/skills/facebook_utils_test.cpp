// Sharing and inviting against the scripted social network: what earns the share reward, what
// only reports a failure, and the content and permissions the network is sent.
#include "rewards_fixture.h"

using namespace platform;
using Corvane::Volleyra::PrefKeys::FBInviteTime;

namespace {

// Adds nothing to the rewards fixture; it only gives these tests their own suite name.
class FacebookUtilsTest : public testsupport::RewardsTest {};

TEST_F(FacebookUtilsTest, ShareCarriesTheStorePageAndTheInviteText) {
  // The fixture's component has already initialised the network, exactly once, before the test
  // body starts.
  EXPECT_EQ(social->initCalls, 1);
  EXPECT_TRUE(social->IsInitialized());
  facebook->FBShare();
  ASSERT_EQ(social->shares.size(), 1u);
  const ShareLinkContent& c = social->shares[0];
  EXPECT_EQ(c.contentURL, "https://play.google.com/store/apps/details?id=com.example.volleyra");
  EXPECT_EQ(c.contentTitle, "Beat my level!");
  EXPECT_EQ(c.contentDescription, "Beat my level!");
  EXPECT_EQ(c.photoURL, "");
}

TEST_F(FacebookUtilsTest, ACompletedShareWithoutPostIdRewardsOnceAndStampsTheTime) {
  int before = Coins();
  facebook->FBShare();
  // The fields are the cancelled flag, the error, the raw result and the post identifier. Here
  // nothing was cancelled, there is no error and the identifier is empty, which is the one
  // combination that pays.
  social->ReplyShare(ShareResult{false, "", "{}", ""});
  EXPECT_EQ(Coins(), before) << "the result arrives in the async phase, not inside the reply";
  Step();
  EXPECT_EQ(Coins(), before + kShare);
  EXPECT_EQ(log.Toasts(), std::vector<std::string>{"Share succeeded: +50 Gold"});
  // The two labels show the same balance with different endings, " Gold" on the panel and " G" on
  // the main screen.
  EXPECT_EQ(ui->rewardCoin->text(), std::to_string(before + kShare) + " Gold");
  EXPECT_EQ(ui->hudCoin->text(), std::to_string(before + kShare) + " G");
  // The time is saved as the text of its ticks, so it is compared as text.
  EXPECT_EQ(Stamp(FBInviteTime), Now().TicksText());
  // More frames must not pay the same result a second time.
  Step(5);
  EXPECT_EQ(Coins(), before + kShare);
}

TEST_F(FacebookUtilsTest, SharesThatAreCancelledFailedOrPostedEarnNothing) {
  // A known old time, so that any write to the stamp would be noticed.
  SetStamp(FBInviteTime, DateTime(2020, 1, 1));
  std::string stamp = Stamp(FBInviteTime);
  struct Case {
    ShareResult result;
    bool failureToast;
  };
  // Cancelled and failed shares show the failure toast. A share that comes back with a post
  // identifier earns nothing either, but it shows no toast.
  for (const Case& c : {Case{{true, "", "{\"cancelled\":true}", ""}, true},
                        Case{{false, "network down", "{\"error\":1}", ""}, true},
                        Case{{false, "", "{\"post\":1}", "post-42"}, false}}) {
    log.Clear();
    int before = Coins();
    facebook->FBShare();
    social->ReplyShare(c.result);
    Step();
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Stamp(FBInviteTime), stamp);
    EXPECT_EQ(log.Toasts(), c.failureToast ? std::vector<std::string>{"Share failure"} : std::vector<std::string>{});
    // The log is expected to hold the post identifier if there is one, and the raw result
    // otherwise.
    EXPECT_TRUE(log.Has(c.result.PostId.empty() ? c.result.RawResult : c.result.PostId));
  }
}

TEST_F(FacebookUtilsTest, AnInviteRewardsOnlyWhenTheNetworkSaysItCompleted) {
  struct Case {
    const char* name;
    std::map<std::string, ResultValue> dict;
    bool rewarded;
  };
  // Only a boolean true under did_complete pays. A missing key, false and the text "true" all
  // count as failure.
  for (const Case& c : {Case{"completed", {{"did_complete", true}}, true},
                        Case{"missing", {{"request", std::string("r1")}}, false},
                        Case{"false", {{"did_complete", false}}, false},
                        Case{"text, not a boolean", {{"did_complete", std::string("true")}}, false}}) {
    // Cleared each round, so the toast check below sees exactly one toast from this invite.
    log.Clear();
    int before = Coins();
    facebook->FBInvite();
    ASSERT_FALSE(social->appRequests.empty());
    EXPECT_EQ(social->appRequests.back().message, "Beat my level!");
    EXPECT_EQ(social->appRequests.back().title, "Play with me");
    EXPECT_EQ(social->appRequests.back().data, "");
    social->ReplyAppRequest(AppRequestResult{c.dict, "", "{\"raw\":1}"});
    Step();
    // The balance carries over between rounds, so the change is measured: 50 for a completed
    // invite, 0 otherwise.
    EXPECT_EQ(Coins(), before + (c.rewarded ? kShare : 0)) << c.name;
    EXPECT_EQ(log.Toasts(), std::vector<std::string>{c.rewarded ? "Share succeeded: +50 Gold" : "Share failure"})
        << c.name;
  }
}

TEST_F(FacebookUtilsTest, LogInAsksForThreePermissionsOnceAndLogsAFailure) {
  facebook->FacebookLogin();
  ASSERT_EQ(social->logins.size(), 1u);
  EXPECT_EQ(social->logins[0], (std::vector<std::string>{"public_profile", "email", "user_friends"}));
  social->ReplyLogin(false, "declined");
  Step();
  EXPECT_EQ(log.errors, std::vector<std::string>{"Error in Facebook login declined"});
  // The declined attempt left the player logged out, so this call asks again. That makes two
  // requests in total, and the third call adds none.
  facebook->FacebookLogin();
  social->ReplyLogin(true);
  Step();
  facebook->FacebookLogin();  // already logged in: nothing is asked
  EXPECT_EQ(social->logins.size(), 2u);
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(FacebookUtilsTest, AFailedInitialisationIsLogged) {
  // Puts the network back to its uninitialised state, so the new component has to try again and is
  // refused.
  social->initialized = false;
  social->initSucceeds = false;
  DestroyImmediate(facebook->gameObject());
  Make("Social Again")->AddComponent<FacebookUtils>();
  Step();
  EXPECT_TRUE(log.Has("Failed to initialize the Facebook SDK"));
}

}  // namespace
