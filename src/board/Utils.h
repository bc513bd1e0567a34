#pragma once
// Saved progress: coins, skill item stocks, probability upgrades, best score and highest level.
// Every call goes straight to the preference store; nothing is cached here.
#include "platform/core/event.h"

namespace Corvane::Volleyra {

class Utils {
 public:
  // Raised after every coin change; subscribers read GetCoins().
  static inline platform::Action onCoinAdded;

  // Upgrade levels never read above this.
  static constexpr int MaxProbablyLevel = 5;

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

// The other keys the game keeps, named once so that every reader and writer agree.
namespace PrefKeys {
inline constexpr const char* FIRSTTIMEPLAY = "FIRSTTIMEPLAY";
inline constexpr const char* USED_FIRST_SKILL = "USED_FIRST_SKILL";
inline constexpr const char* BUY_FIRST_ITEM = "BUY_FIRST_ITEM";
inline constexpr const char* UPDATED_SMT = "UPDATED_SMT";
inline constexpr const char* OPENED_REWARD = "OPENED_REWARD";
inline constexpr const char* OPENED_SHOP = "OPENED_SHOP";
inline constexpr const char* SHOW_INTERSTITIAL_ADS = "SHOW_INTERSTITIAL_ADS";  // ticks as text
inline constexpr const char* SHOW_RATED_TIME = "SHOW_RATED_TIME";              // ticks as text
inline constexpr const char* ISRATED = "ISRATED";
inline constexpr const char* FBInviteTime = "FBInviteTime";  // ticks as text
inline constexpr const char* Level = "Level";
// A promoted game's state is kept under "RE-" + its id: -1 untouched, 0 sent to the store, 1 rewarded.
inline constexpr const char* RecommendPrefix = "RE-";
}  // namespace PrefKeys

}  // namespace Corvane::Volleyra
