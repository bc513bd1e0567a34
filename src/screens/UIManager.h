#pragma once
// The screen flow controller: owns the 2D screens and turns their buttons into board calls.
#include <string>

#include "platform/core/engine.h"
#include "platform/render/text_mesh.h"

class SkillHud;

namespace Corvane::Volleyra {

class UIManager : public platform::ComponentOf<UIManager> {
 public:
  static inline platform::Ref<UIManager> Instantiate;

  platform::Ref<platform::GameObject> titlecard;
  platform::Ref<platform::GameObject> gameOver;
  platform::Ref<platform::GameObject> win;
  platform::Ref<platform::GameObject> reward;
  platform::Ref<platform::GameObject> hud;

  platform::Ref<platform::TextMesh> hudCurrentScore;
  platform::Ref<platform::TextMesh> hudCoin;     // balance followed by " G"
  platform::Ref<platform::TextMesh> rewardCoin;  // balance followed by " Gold"

  platform::Action PlayButtonClicked;
  platform::Action RateButtonClicked;
  platform::Action ReplayButtonClicked;
  platform::Action MainMenuButtonClicked;
  platform::Action ContinueButtonClicked;

  platform::Ref<::SkillHud> SkillHud;
  platform::Ref<platform::GameObject> SpeedUpBtn;
  platform::Ref<platform::GameObject> Turn;

  void Awake() override;

  void DisplayTitlecard(bool isShown);
  void DisplayHUD(bool isShown);
  void DisplayGameOver(bool isShown);
  void DisplayWin(bool isShown);
  void SetHUDCurrentScore(int score);
  void ShowReward(bool isShow);
  void HUDMyTurn();
};

}  // namespace Corvane::Volleyra
