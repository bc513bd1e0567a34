#pragma once
// Writes the fixed texts into the scene's labels once, in the language chosen at start-up. Labels
// left unassigned (a screen not in this scene) are skipped.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace platform {
class Text;
}

class UIText : public platform::ComponentOf<UIText> {
 public:
  using TextRef = platform::Ref<platform::Text>;
  TextRef Story, Survival, Shop, AddGold, RateUs, Replay, Respaw, GOShop, MainMenu, EndGameHint, WinContinue,
      WinMainMenu, PauseContinue, PauseShop, PauseMainmenu, AddCoinProb, AddBallProb, HLazerProb, VLazerProb,
      BombProb, GridUpProb, X2Prob, HLazerItem, VLazerItem, BombItem, X2Item, ShopAddGold, WatchAds, MoreGame,
      RUTitle, RUContent, RURateUs, RULater;

  // The screens' own labels that have no field above: each with the text it shows.
  struct Extra {
    TextRef label;
    std::function<std::string()> text;
  };
  std::vector<Extra> extras;

  void Start() override;
};
