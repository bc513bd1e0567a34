#include "board/Utils.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace Corvane::Volleyra {

using platform::PlayerPrefs;

void Utils::AddCoins(int add) {
  PlayerPrefs::SetInt(PLAYER_PREFS_COIN, GetCoins() + add);
  PlayerPrefs::Save();
  if (onCoinAdded.HasSubscribers()) onCoinAdded.Invoke();
}

int Utils::GetCoins() { return PlayerPrefs::GetInt(PLAYER_PREFS_COIN, 0); }

int Utils::GetX2ItemQty() { return PlayerPrefs::GetInt(PLAYER_PREFS_X2QTY, 0); }
int Utils::GetBombItemQty() { return PlayerPrefs::GetInt(PLAYER_PREFS_BOMBQTY, 0); }
int Utils::GetVLazerItemQty() { return PlayerPrefs::GetInt(PLAYER_PREFS_VLAZERQTY, 0); }
int Utils::GetHLazerItemQty() { return PlayerPrefs::GetInt(PLAYER_PREFS_HLAZERQTY, 0); }
void Utils::SetX2ItemQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_X2QTY, qty); }
void Utils::SetBombItemQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_BOMBQTY, qty); }
void Utils::SetVLazerItemQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_VLAZERQTY, qty); }
void Utils::SetHLazerItemQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_HLAZERQTY, qty); }

int Utils::GetCapped(const char* key) { return std::min(PlayerPrefs::GetInt(key, 0), MaxProbablyLevel); }

int Utils::GetX2ProbablyQty() { return GetCapped(PLAYER_PREFS_X2QTY_PROB); }
int Utils::GetBombProbablyQty() { return GetCapped(PLAYER_PREFS_BOMBQTY_PROB); }
int Utils::GetVLazerProbablyQty() { return GetCapped(PLAYER_PREFS_VLAZERQTY_PROB); }
int Utils::GetHLazerProbablyQty() { return GetCapped(PLAYER_PREFS_HLAZERQTY_PROB); }
int Utils::GetGridUpProbablyQty() { return GetCapped(PLAYER_PREFS_GRIDUPQTY_PROB); }
int Utils::GetAddBallProbablyQty() { return GetCapped(PLAYER_PREFS_ADDBALLQTY_PROB); }
int Utils::GetAddCoinProbablyQty() { return GetCapped(PLAYER_PREFS_ADDCOINQTY_PROB); }
void Utils::SetX2ProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_X2QTY_PROB, qty); }
void Utils::SetBombProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_BOMBQTY_PROB, qty); }
void Utils::SetVLazerProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_VLAZERQTY_PROB, qty); }
void Utils::SetHLazerProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_HLAZERQTY_PROB, qty); }
void Utils::SetGridUpProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_GRIDUPQTY_PROB, qty); }
void Utils::SetAddBallProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_ADDBALLQTY_PROB, qty); }
void Utils::SetAddCoinProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_ADDCOINQTY_PROB, qty); }

// Nothing stored reads as 1, so a first score of 1 is never written.
int Utils::GetBestScore() { return PlayerPrefs::GetInt(PLAYER_PREFS_BEST_SCORE, 1); }

void Utils::SetBestScore(int score) {
  if (score <= GetBestScore()) return;
  PlayerPrefs::SetInt(PLAYER_PREFS_BEST_SCORE, score);
  PlayerPrefs::Save();
}

int Utils::GetHighestLevel() {
  int level = PlayerPrefs::GetInt(PrefKeys::Level, 0);
  platform::Debug::Log("lev " + std::to_string(level));
  if (level <= 0) level = 1;
  platform::Debug::Log("lev return " + std::to_string(level));
  return level;
}

void Utils::SetHighestLevel(int val) { PlayerPrefs::SetInt(PrefKeys::Level, val); }

}  // namespace Corvane::Volleyra
