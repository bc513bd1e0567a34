#pragma once
// The screen flow controller: owns the 2D screens and turns their buttons into board calls.
#include <limits>
#include <string>

#include "platform/core/async.h"
#include "platform/core/engine.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

class SkillHud;
class ShopHud;

namespace Corvane::Volleyra {

class UIManager : public platform::ComponentOf<UIManager> {
 public:
  static inline platform::Ref<UIManager> Instantiate;

  platform::Ref<platform::RectTransform> titlecard;
  platform::Ref<platform::RectTransform> gameOver;
  platform::Ref<platform::RectTransform> win;
  platform::Ref<platform::RectTransform> reward;
  platform::Ref<platform::RectTransform> hud;

  platform::Ref<platform::Text> hudCurrentScore;
  platform::Ref<platform::Text> hudCoin;     // balance followed by " G"
  platform::Ref<platform::Text> rewardCoin;  // balance followed by " Gold"

  platform::Action PlayButtonClicked;
  platform::Action RateButtonClicked;
  platform::Action ReplayButtonClicked;
  platform::Action MainMenuButtonClicked;
  platform::Action ContinueButtonClicked;

  platform::Ref<::SkillHud> SkillHud;
  platform::Ref<platform::GameObject> SpeedUpBtn;
  platform::Ref<platform::GameObject> Turn;

  // Engine time of the last back-key press; the lowest float, so the first press only warns.
  float pressedTime = std::numeric_limits<float>::lowest();

  void Awake() override;
  // The back key: a first press warns, a second within 2 seconds quits.
  void Update() override;

  void DisplayTitlecard(bool isShown);
  void DisplayHUD(bool isShown);
  void DisplayGameOver(bool isShown);
  void DisplayWin(bool isShown);
  void SetHUDCurrentScore(int score);
  void ShowReward(bool isShow);
  void HUDMyTurn();
  // Buttons. Play: the camera turns to the fight and the title card goes. Main menu: the title
  // card, the monster gone, the board reset, the camera back and the hero at ease. Replay and
  // continue only raise their events.
  void OnPlayButton();
  void OnMainMenuButton();
  void OnReplayButton();
  void OnContinueButton();
  // The HUD's coin label: the balance followed by " G".
  void SetHudCoin(int balance);

  // --- shop ---
  platform::Ref<::ShopHud> ShopHud;
  // Shows the shop scrolled to its top, where it may point at an upgrade to buy.
  platform::Async DisplayShop(bool isShow);
  // Shows the shop scrolled to its bottom (the skill items), without the hint.
  platform::Async DisplayShopWithOutTurorial(bool isShow);
  bool isShopShown() const;

 private:
  platform::Async showShop(bool isShow, bool fromSkillBar);
  // The shop took the launcher off the finger when it opened: it gives it back when it closes.
  bool shopTookLauncher_ = false;
  int shopShowCount_ = 0;

 public:
};

}  // namespace Corvane::Volleyra
