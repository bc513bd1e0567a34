#pragma once
// Writes the fixed texts into the scene's labels when it starts, and again whenever the language is
// switched in play. Labels left unassigned (a screen not in this scene) are skipped.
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
  // Labels that hold run-time values (coins, the level): rewritten by their owner's code when the
  // language changes, after the fixed texts.
  std::vector<std::function<void()>> relabel;

  void Start() override;
  void OnDestroy() override;
  // Every label in the chosen language.
  void Fill();

 private:
  bool listening_ = false;
};
