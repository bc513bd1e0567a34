#include "board/GameConfig.h"

#include <algorithm>

#include "board/Utils.h"
#include "platform/device/application.h"
#include "platform/prefs/player_prefs.h"
#include "screens/Lang.h"

using Corvane::Volleyra::PrefKeys::FIRSTTIMEPLAY;
using Corvane::Volleyra::Utils;
using platform::PlayerPrefs;

void GameConfig::Awake() {
  // A damaged save keeps what is sound before anything reads it.
  PlayerPrefs::Keep(Utils::SavedKeys());
  if (PlayerPrefs::GetInt(FIRSTTIMEPLAY, 0) == 0) {
    PlayerPrefs::SetInt(FIRSTTIMEPLAY, 1);
    // A damaged flag can bring the grant back to a player who owns items: it only ever raises a
    // stock to the grant, never lowers one.
    Utils::SetX2ItemQty(std::max(Utils::GetX2ItemQty(), FirstRunItems));
    Utils::SetVLazerItemQty(std::max(Utils::GetVLazerItemQty(), FirstRunItems));
    Utils::SetHLazerItemQty(std::max(Utils::GetHLazerItemQty(), FirstRunItems));
    Utils::SetBombItemQty(std::max(Utils::GetBombItemQty(), FirstRunItems));
    Utils::AddCoins(FirstRunCoins);  // flushes the grant together with the flag
  }
  instance = this;
  PlayerPrefs::SetInt(FIRSTTIMEPLAY, 1);

  Lang::langType = platform::Application::systemLanguage() == platform::SystemLanguage::Vietnamese
                       ? platform::SystemLanguage::Vietnamese
                       : platform::SystemLanguage::English;
}
