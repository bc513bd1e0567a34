#pragma once
// Saved progress: coins, skill item stocks, probability upgrades, best score and highest level.
// Every call goes straight to the preference store; nothing is cached here.
#include <vector>

#include "platform/core/event.h"
#include "platform/prefs/saved_key.h"

namespace Corvane::Volleyra {

class Utils {
 public:
  // Raised after every coin change; subscribers read GetCoins().
  static inline platform::Action onCoinAdded;

  // Upgrade levels never read above this.
  static constexpr int MaxProbablyLevel = 5;
  // The balance stops here instead of overflowing; a balance is never negative.
  static constexpr int CoinCeiling = 999999999;
  // Item stocks, upgrade levels and other counts stay within 0 and this.
  static constexpr int CountCeiling = 1000000;
  // The story's last level (levels.json); the highest level reads at most one more (every level
  // passed). 0: not known yet.
  static inline int LevelCeiling = 0;

  // Every key the game saves, with its type and the values it may hold. A key missing here is
  // dropped when a save loads: a new key goes into this list with its range.
  static const std::vector<platform::SavedKey>& SavedKeys();

  static void AddCoins(int add);
  static int GetCoins();

  static int GetX2ItemQty();
  static int GetBombItemQty();
  static int GetVLazerItemQty();
  static int GetHLazerItemQty();
  static void SetX2ItemQty(int qty);
  static void SetBombItemQty(int qty);
  static void SetVLazerItemQty(int qty);
  static void SetHLazerItemQty(int qty);

  static int GetX2ProbablyQty();
  static int GetBombProbablyQty();
  static int GetVLazerProbablyQty();
  static int GetHLazerProbablyQty();
  static int GetGridUpProbablyQty();
  static int GetAddBallProbablyQty();
  static int GetAddCoinProbablyQty();
  static void SetX2ProbablyQty(int qty);
  static void SetBombProbablyQty(int qty);
  static void SetVLazerProbablyQty(int qty);
  static void SetHLazerProbablyQty(int qty);
  static void SetGridUpProbablyQty(int qty);
  static void SetAddBallProbablyQty(int qty);
  static void SetAddCoinProbablyQty(int qty);

  static int GetBestScore();
  static void SetBestScore(int score);

  static int GetHighestLevel();
  static void SetHighestLevel(int val);

 private:
  static constexpr const char* PLAYER_PREFS_COIN = "COINS";
  static constexpr const char* PLAYER_PREFS_BEST_SCORE = "BEST_SCORE";
  static constexpr const char* PLAYER_PREFS_X2QTY = "PLAYER_PREFS_X2QTY";
  static constexpr const char* PLAYER_PREFS_BOMBQTY = "PLAYER_PREFS_BOMBQTY";
  static constexpr const char* PLAYER_PREFS_VLAZERQTY = "PLAYER_PREFS_VLAZERQTY";
  static constexpr const char* PLAYER_PREFS_HLAZERQTY = "PLAYER_PREFS_HLAZERQTY";
  static constexpr const char* PLAYER_PREFS_X2QTY_PROB = "PLAYER_PREFS_X2QTY_PROB";
  static constexpr const char* PLAYER_PREFS_BOMBQTY_PROB = "PLAYER_PREFS_BOMBQTY_PROB";
  static constexpr const char* PLAYER_PREFS_VLAZERQTY_PROB = "PLAYER_PREFS_VLAZERQTY_PROB";
  static constexpr const char* PLAYER_PREFS_HLAZERQTY_PROB = "PLAYER_PREFS_HLAZERQTY_PROB";
  static constexpr const char* PLAYER_PREFS_GRIDUPQTY_PROB = "PLAYER_PREFS_GRIDUPQTY_PROB";
  static constexpr const char* PLAYER_PREFS_ADDBALLQTY_PROB = "PLAYER_PREFS_ADDBALLQTY_PROB";
  static constexpr const char* PLAYER_PREFS_ADDCOINQTY_PROB = "PLAYER_PREFS_ADDCOINQTY_PROB";

  static int GetCapped(const char* key);
};

// The other keys the game keeps, named once so that every reader and writer agree. Type and the
// default a reader passes are given with each; "ticks" are local-clock tick counts written as
// decimal text, and text that does not parse reads as 0 (long ago).
namespace PrefKeys {
inline constexpr const char* FIRSTTIMEPLAY = "FIRSTTIMEPLAY";                  // int, 0: first-run grant done
inline constexpr const char* USED_FIRST_SKILL = "USED_FIRST_SKILL";            // int, 0: a skill was used
inline constexpr const char* BUY_FIRST_ITEM = "BUY_FIRST_ITEM";                // int, set to 1, never read
inline constexpr const char* UPDATED_SMT = "UPDATED_SMT";                      // int, 0: upgrades bought
inline constexpr const char* OPENED_REWARD = "OPENED_REWARD";                  // int, 0: reward screen shown
inline constexpr const char* OPENED_SHOP = "OPENED_SHOP";                      // int, set to 1, never read
inline constexpr const char* SHOW_INTERSTITIAL_ADS = "SHOW_INTERSTITIAL_ADS";  // ticks, "0": last interstitial
inline constexpr const char* SHOW_RATED_TIME = "SHOW_RATED_TIME";              // ticks, "0": rate-us closed
inline constexpr const char* ISRATED = "ISRATED";                              // int, 0: went to rate the game
inline constexpr const char* FBInviteTime = "FBInviteTime";                    // ticks, "0": last rewarded share
inline constexpr const char* Level = "Level";                                  // int, 0 (reads as 1): highest level
// "RE-" + a promoted game's id: int, -1 untouched, 0 sent to the store, 1 rewarded.
inline constexpr const char* RecommendPrefix = "RE-";
}  // namespace PrefKeys

}  // namespace Corvane::Volleyra
