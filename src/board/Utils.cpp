/*
 * Keeps the player's progress in PlayerPrefs: setters bound or filter a value before storing it,
 * and some getters bound it again on reading. SavedKeys describes the same keys with the ranges
 * they may hold, so a limit changed in a setter has to be matched there. Only AddCoins and
 * SetBestScore call Save; the other setters stop at SetInt. LevelCeiling has to be set before the
 * level calls for the story's own limit to apply.
 */
#include "board/Utils.h"
#include "screens/Lang.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "story/BackGroundAudio.h"

namespace Corvane::Volleyra {

using platform::PlayerPrefs;

namespace {
// Bounds a count before it is stored: -3 becomes 0 and 1000001 becomes 1000000.
int Count(long long n) { return static_cast<int>(std::clamp<long long>(n, 0, Utils::CountCeiling)); }
}  // namespace

const std::vector<platform::SavedKey>& Utils::SavedKeys() {
  using platform::SavedKey;
  // The lambda runs once, on the first call; later calls return a reference to the same vector.
  static const std::vector<SavedKey> keys = [] {
    std::vector<SavedKey> k;
    k.push_back(SavedKey::Int(PLAYER_PREFS_COIN, 0, CoinCeiling));
    k.push_back(SavedKey::Int(PLAYER_PREFS_BEST_SCORE, 0, CoinCeiling));
    for (const char* count : {PLAYER_PREFS_X2QTY, PLAYER_PREFS_BOMBQTY, PLAYER_PREFS_VLAZERQTY, PLAYER_PREFS_HLAZERQTY,
                              PLAYER_PREFS_X2QTY_PROB, PLAYER_PREFS_BOMBQTY_PROB, PLAYER_PREFS_VLAZERQTY_PROB,
                              PLAYER_PREFS_HLAZERQTY_PROB, PLAYER_PREFS_GRIDUPQTY_PROB, PLAYER_PREFS_ADDBALLQTY_PROB,
                              PLAYER_PREFS_ADDCOINQTY_PROB, PrefKeys::UPDATED_SMT, PrefKeys::OPENED_REWARD})
      k.push_back(SavedKey::Int(count, 0, CountCeiling));
    // 0 and below read as 1; one past the last level means every level is passed.
    k.push_back(SavedKey::Int(PrefKeys::Level, 0, 100000));
    for (const char* flag : {PrefKeys::FIRSTTIMEPLAY, PrefKeys::USED_FIRST_SKILL, PrefKeys::BUY_FIRST_ITEM,
                             PrefKeys::OPENED_SHOP, PrefKeys::ISRATED})
      k.push_back(SavedKey::Int(flag, 0, 1));
    for (const char* ticks : {PrefKeys::SHOW_INTERSTITIAL_ADS, PrefKeys::SHOW_RATED_TIME, PrefKeys::FBInviteTime})
      k.push_back(SavedKey::Text(ticks, 32));
    // The range starts at -1 because that is the value of an untouched game.
    k.push_back(SavedKey::Int(PrefKeys::RecommendPrefix, -1, 1).AsPrefix());
    // The sound settings (percent, and a flag).
    k.push_back(SavedKey::Int(BackGroundAudio::MusicVolumeKey, 0, 100));
    k.push_back(SavedKey::Int(BackGroundAudio::EffectsVolumeKey, 0, 100));
    k.push_back(SavedKey::Int(BackGroundAudio::MutedKey, 0, 1));
    // The language chosen on the settings panel: "en" or "vi".
    k.push_back(SavedKey::Text(Lang::kLanguageKey, 2));
    return k;
  }();
  return keys;
}

void Utils::AddCoins(int add) {
  // Added in 64 bits because an int sum could overflow before the clamp: 999999999 + 2000000000 is
  // past the int limit, yet 999999999 is stored. A negative add spends, and taking 80 from 50
  // stores 0 rather than being refused, so a caller that must not overspend compares with
  // GetCoins() first.
  const long long sum = static_cast<long long>(GetCoins()) + add;
  PlayerPrefs::SetInt(PLAYER_PREFS_COIN, static_cast<int>(std::clamp<long long>(sum, 0, CoinCeiling)));
  PlayerPrefs::Save();
  // Comes after the write, so a subscriber reads the new balance; it is raised even when the clamp
  // left the balance unchanged.
  if (onCoinAdded.HasSubscribers()) onCoinAdded.Invoke();
}

int Utils::GetCoins() { return PlayerPrefs::GetInt(PLAYER_PREFS_COIN, 0); }

int Utils::GetX2ItemQty() { return PlayerPrefs::GetInt(PLAYER_PREFS_X2QTY, 0); }
int Utils::GetBombItemQty() { return PlayerPrefs::GetInt(PLAYER_PREFS_BOMBQTY, 0); }
int Utils::GetVLazerItemQty() { return PlayerPrefs::GetInt(PLAYER_PREFS_VLAZERQTY, 0); }
int Utils::GetHLazerItemQty() { return PlayerPrefs::GetInt(PLAYER_PREFS_HLAZERQTY, 0); }
void Utils::SetX2ItemQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_X2QTY, Count(qty)); }
void Utils::SetBombItemQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_BOMBQTY, Count(qty)); }
void Utils::SetVLazerItemQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_VLAZERQTY, Count(qty)); }
void Utils::SetHLazerItemQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_HLAZERQTY, Count(qty)); }

// The cap applies to reading only: a stored 7 reads as 5 and stays 7 in the store.
int Utils::GetCapped(const char* key) { return std::min(PlayerPrefs::GetInt(key, 0), MaxProbablyLevel); }

int Utils::GetX2ProbablyQty() { return GetCapped(PLAYER_PREFS_X2QTY_PROB); }
int Utils::GetBombProbablyQty() { return GetCapped(PLAYER_PREFS_BOMBQTY_PROB); }
int Utils::GetVLazerProbablyQty() { return GetCapped(PLAYER_PREFS_VLAZERQTY_PROB); }
int Utils::GetHLazerProbablyQty() { return GetCapped(PLAYER_PREFS_HLAZERQTY_PROB); }
int Utils::GetGridUpProbablyQty() { return GetCapped(PLAYER_PREFS_GRIDUPQTY_PROB); }
int Utils::GetAddBallProbablyQty() { return GetCapped(PLAYER_PREFS_ADDBALLQTY_PROB); }
int Utils::GetAddCoinProbablyQty() { return GetCapped(PLAYER_PREFS_ADDCOINQTY_PROB); }
void Utils::SetX2ProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_X2QTY_PROB, Count(qty)); }
void Utils::SetBombProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_BOMBQTY_PROB, Count(qty)); }
void Utils::SetVLazerProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_VLAZERQTY_PROB, Count(qty)); }
void Utils::SetHLazerProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_HLAZERQTY_PROB, Count(qty)); }
void Utils::SetGridUpProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_GRIDUPQTY_PROB, Count(qty)); }
void Utils::SetAddBallProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_ADDBALLQTY_PROB, Count(qty)); }
void Utils::SetAddCoinProbablyQty(int qty) { PlayerPrefs::SetInt(PLAYER_PREFS_ADDCOINQTY_PROB, Count(qty)); }

// Nothing stored reads as 1, so a first score of 1 is never written.
int Utils::GetBestScore() { return PlayerPrefs::GetInt(PLAYER_PREFS_BEST_SCORE, 1); }

void Utils::SetBestScore(int score) {
  // An equal score is no record: with 40 stored, 40 returns without a write or a Save, and 41 is
  // stored.
  if (score <= GetBestScore()) return;
  PlayerPrefs::SetInt(PLAYER_PREFS_BEST_SCORE, score);
  PlayerPrefs::Save();
}

// Bounds the result without rewriting the stored value: with LevelCeiling at 50, a stored 80 reads
// as 51, while a missing, zero or negative level reads as 1.
int Utils::GetHighestLevel() {
  int level = PlayerPrefs::GetInt(PrefKeys::Level, 0);
  platform::Debug::Log("lev " + std::to_string(level));
  // Past the last level reads as one more than it: the finished game stays finished.
  if (LevelCeiling > 0) level = std::min(level, LevelCeiling + 1);
  if (level <= 0) level = 1;
  platform::Debug::Log("lev return " + std::to_string(level));
  return level;
}

// Passing the last level stores one more; nothing higher is stored.
void Utils::SetHighestLevel(int val) {
  // Unlike SetBestScore, this overwrites without comparing, so a lower val lowers the stored
  // level. Zero and below are stored as given and become 1 on reading.
  PlayerPrefs::SetInt(PrefKeys::Level, std::min(val, LevelCeiling > 0 ? LevelCeiling + 1 : 100000));
}

}  // namespace Corvane::Volleyra
