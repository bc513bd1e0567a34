// Saved progress: the first-run grant, the text language, capped upgrade reads, best score and
// highest level.
#include <string>
#include <vector>

#include "board/GameConfig.h"
#include "board/Utils.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/prefs/player_prefs.h"
#include "screens/Lang.h"
#include "spine_fixture.h"

namespace spine {
namespace {

using Corvane::Volleyra::Utils;
using platform::PlayerPrefs;

// Each test here treats one GameConfig activation as one app launch and RestartEngine as closing
// the app: the running state goes, the saved preferences stay. A value read after a restart
// therefore shows what was really stored.
class SpineProgressTest : public SpineTest {
 protected:
  // Runs the launch work by switching on an object whose GameConfig was added while it was off. A
  // test may call it more than once, also without a restart in between.
  GameConfig* Launch() {
    GameConfig* config = AddConfigured<GameConfig>(Make("GameConfig"));
    ActivatePending();
    return config;
  }
  // The coin event and the language override are static, so they outlive this fixture. The
  // subscribed lambdas capture counters local to a test body, so a subscription left behind would
  // write to a dead variable at the next coin change.
  void TearDown() override {
    Utils::onCoinAdded.Unsubscribe(this);
    platform::Application::SetSystemLanguageOverride(std::nullopt);
    SpineTest::TearDown();
  }
};

TEST_F(SpineProgressTest, FreshInstallIsGrantedOnceAndTheGrantSurvivesARestart) {
  int raised = 0;
  Utils::onCoinAdded.Subscribe(this, [&] { ++raised; });

  GameConfig* config = Launch();
  EXPECT_EQ(GameConfig::instance.get(), config);
  EXPECT_EQ(Utils::GetCoins(), 10);
  // The ten coins arrive as one change, so listeners hear the grant once.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Utils::GetX2ItemQty(), 1);
  EXPECT_EQ(Utils::GetVLazerItemQty(), 1);
  EXPECT_EQ(Utils::GetHLazerItemQty(), 1);
  EXPECT_EQ(Utils::GetBombItemQty(), 1);
  EXPECT_EQ(Utils::GetHighestLevel(), 1);
  EXPECT_EQ(Utils::GetBestScore(), 1);
  // One sum covers all seven upgrade levels: it is 0 when none has been granted.
  EXPECT_EQ(Utils::GetAddBallProbablyQty() + Utils::GetAddCoinProbablyQty() + Utils::GetX2ProbablyQty() +
                Utils::GetGridUpProbablyQty() + Utils::GetHLazerProbablyQty() + Utils::GetVLazerProbablyQty() +
                Utils::GetBombProbablyQty(),
            0);

  // Spend a little, then launch again over the same saved data: nothing more is granted.
  Utils::AddCoins(-4);
  Utils::SetBombItemQty(0);
  Step();
  RestartEngine();
  Launch();
  EXPECT_EQ(Utils::GetCoins(), 6);
  EXPECT_EQ(Utils::GetBombItemQty(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("FIRSTTIMEPLAY"), 1);
  // One event came from the grant and one from the spending, 10 - 4 = 6 coins. A repeated grant
  // would have made it three.
  EXPECT_EQ(raised, 2);  // only the spending
}

// A damaged first-run flag brings the grant back; it must not take away items the player owns.
TEST_F(SpineProgressTest, AGrantAfterADamagedFlagOnlyRaisesStocks) {
  struct Case {
    const char* name;
    void (*damage)();
  } cases[] = {
      {"flag missing", [] { PlayerPrefs::DeleteKey("FIRSTTIMEPLAY"); }},
      {"flag saved as text", [] { PlayerPrefs::SetString("FIRSTTIMEPLAY", "yes"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the previous case's stocks, so that the launch below is a first run and sets the flag
    // that the case then damages.
    PlayerPrefs::DeleteAll();
    Launch();
    // Three stocks lie above the grant of 1 and one lies below it. Taking the larger of stock and
    // grant gives 3, 5, 1 and 2, whereas plainly writing the grant would cut the first, second and
    // fourth to 1.
    Utils::SetX2ItemQty(3);
    Utils::SetBombItemQty(5);
    Utils::SetVLazerItemQty(0);
    Utils::SetHLazerItemQty(2);
    c.damage();
    Step();
    RestartEngine();
    Launch();
    EXPECT_EQ(Utils::GetX2ItemQty(), 3);
    EXPECT_EQ(Utils::GetBombItemQty(), 5);
    EXPECT_EQ(Utils::GetVLazerItemQty(), 1);  // raised to the grant
    EXPECT_EQ(Utils::GetHLazerItemQty(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("FIRSTTIMEPLAY"), 1);
  }
}

TEST_F(SpineProgressTest, TextLanguageFollowsTheDevice) {
  platform::Application::SetSystemLanguageOverride(platform::SystemLanguage::Vietnamese);
  Launch();
  EXPECT_EQ(Lang::langType, platform::SystemLanguage::Vietnamese);
  platform::Application::SetSystemLanguageOverride(platform::SystemLanguage::English);
  // No restart is needed: the language is taken from the device again at each launch and replaces
  // the earlier one.
  Launch();
  EXPECT_EQ(Lang::langType, platform::SystemLanguage::English);
}

TEST_F(SpineProgressTest, CoinChangesAreSavedAtOnceAndStayBetweenZeroAndTheCeiling) {
  PlayerPrefs::SetInt("COINS", 3);
  int raised = 0;
  Utils::onCoinAdded.Subscribe(this, [&] { ++raised; });
  Utils::AddCoins(-5);
  EXPECT_EQ(Utils::GetCoins(), 0);  // a balance is never negative
  // The change is announced even though the balance was clamped, 3 - 5 giving 0 and not -2.
  EXPECT_EQ(raised, 1);
  // Already on disk: a new engine over the same folder reads it without a frame having passed.
  RestartEngine();
  EXPECT_EQ(Utils::GetCoins(), 0);
  // A full purse stops at the ceiling instead of wrapping round to a negative number.
  PlayerPrefs::SetInt("COINS", Utils::CoinCeiling - 2);
  Utils::AddCoins(5);
  EXPECT_EQ(Utils::GetCoins(), Utils::CoinCeiling);
  // This is the largest 32-bit int, so adding 5 before comparing with the ceiling would overflow.
  PlayerPrefs::SetInt("COINS", 2147483647);
  Utils::AddCoins(5);
  EXPECT_EQ(Utils::GetCoins(), Utils::CoinCeiling);
}

TEST_F(SpineProgressTest, UpgradeLevelsReadCappedAtFive) {
  struct Kind {
    const char* key;
    int (*get)();
    void (*set)(int);
  };
  // Pairs each saved key with its own getter and setter. As every kind must read 0 before its
  // first write, a setter that wrote to the key of a later row would also be caught.
  const std::vector<Kind> kinds = {
      {"PLAYER_PREFS_X2QTY_PROB", Utils::GetX2ProbablyQty, Utils::SetX2ProbablyQty},
      {"PLAYER_PREFS_BOMBQTY_PROB", Utils::GetBombProbablyQty, Utils::SetBombProbablyQty},
      {"PLAYER_PREFS_VLAZERQTY_PROB", Utils::GetVLazerProbablyQty, Utils::SetVLazerProbablyQty},
      {"PLAYER_PREFS_HLAZERQTY_PROB", Utils::GetHLazerProbablyQty, Utils::SetHLazerProbablyQty},
      {"PLAYER_PREFS_GRIDUPQTY_PROB", Utils::GetGridUpProbablyQty, Utils::SetGridUpProbablyQty},
      {"PLAYER_PREFS_ADDBALLQTY_PROB", Utils::GetAddBallProbablyQty, Utils::SetAddBallProbablyQty},
      {"PLAYER_PREFS_ADDCOINQTY_PROB", Utils::GetAddCoinProbablyQty, Utils::SetAddCoinProbablyQty},
  };
  // Pairs of stored and read level: 7 is kept as 7 in the saved data but read as 5.
  const std::vector<std::pair<int, int>> storedRead = {{0, 0}, {4, 4}, {5, 5}, {7, 5}, {9, 5}};
  for (const Kind& k : kinds) {
    EXPECT_EQ(k.get(), 0) << k.key;
    for (auto [stored, read] : storedRead) {
      k.set(stored);
      EXPECT_EQ(PlayerPrefs::GetInt(k.key), stored) << k.key << ": writes are not capped";
      EXPECT_EQ(k.get(), read) << k.key << " stored " << stored;
    }
  }
}

TEST_F(SpineProgressTest, BestScoreStartsAtOneAndOnlyRises) {
  EXPECT_EQ(Utils::GetBestScore(), 1);
  Utils::SetBestScore(1);
  // A score of 1 only equals the default, so nothing is written and the key stays absent.
  EXPECT_FALSE(PlayerPrefs::HasKey("BEST_SCORE"));
  Utils::SetBestScore(2);
  EXPECT_EQ(PlayerPrefs::GetInt("BEST_SCORE"), 2);
  Utils::SetBestScore(12);
  Utils::SetBestScore(5);
  EXPECT_EQ(Utils::GetBestScore(), 12);
  RestartEngine();  // flushed when written
  EXPECT_EQ(Utils::GetBestScore(), 12);
}

TEST_F(SpineProgressTest, HighestLevelReadsAtLeastOneAndLogsBothValues) {
  for (auto [stored, read] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {1, 1}, {7, 7}}) {
    logs.clear();
    Utils::SetHighestLevel(stored);
    EXPECT_EQ(Utils::GetHighestLevel(), read) << stored;
    // The whole log is compared, so one write and one read must give exactly one line each.
    // Storing -3 logs "lev -3" and then "lev return 1".
    EXPECT_EQ(logs, (std::vector<std::string>{"lev " + std::to_string(stored), "lev return " + std::to_string(read)}));
  }
  PlayerPrefs::DeleteKey("Level");
  EXPECT_EQ(Utils::GetHighestLevel(), 1);
}

}  // namespace
}  // namespace spine
