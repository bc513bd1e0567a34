#include "screens/UIManager.h"

#include "board/GameManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/anim/animator.h"
#include "screens/Toast.h"
#include "story/CameraManager.h"
#include "story/Character.h"
#include "story/DataManager.h"

namespace Corvane::Volleyra {

namespace {
void Show(const platform::Ref<platform::RectTransform>& panel, bool shown) {
  if (panel) panel->gameObject()->SetActive(shown);
}
}  // namespace

void UIManager::Awake() { Instantiate = this; }

void UIManager::Update() {
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
  float now = platform::Time::time();
  if (now - pressedTime > 2.0f) {
    if (Toast::instance) Toast::instance->ShowMessage("Press back again to exit", 2);
  } else {
    platform::Application::Quit();
  }
  pressedTime = now;
}

void UIManager::DisplayTitlecard(bool isShown) { Show(titlecard, isShown); }
void UIManager::DisplayHUD(bool isShown) { Show(hud, isShown); }
void UIManager::DisplayGameOver(bool isShown) { Show(gameOver, isShown); }
void UIManager::DisplayWin(bool isShown) { Show(win, isShown); }

void UIManager::SetHUDCurrentScore(int score) {
  if (Utils::GetBestScore() < score) Utils::SetBestScore(score);
  if (hudCurrentScore) hudCurrentScore->SetText(std::to_string(score));
}

void UIManager::ShowReward(bool isShow) {
  if (isShow) {
    platform::PlayerPrefs::SetInt(PrefKeys::OPENED_REWARD, platform::PlayerPrefs::GetInt(PrefKeys::OPENED_REWARD, 0) + 1);
    if (rewardCoin) rewardCoin->SetText(std::to_string(Utils::GetCoins()) + " Gold");
  }
  Show(reward, isShow);
}

void UIManager::OnPlayButton() {
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->LookAtPlayAngle();
  DisplayTitlecard(false);
}

void UIManager::OnMainMenuButton() {
  if (MainMenuButtonClicked.HasSubscribers()) MainMenuButtonClicked();
  DisplayHUD(false);
  if (DataManager* data = DataManager::Instantiate.get())
    if (Enermy* enemy = data->CurrentEnermy.get()) {
      // Before the spawn the current monster is still the roster's template: that one stays.
      bool isTemplate = false;
      for (const auto& e : data->Enermys) isTemplate = isTemplate || e.get() == enemy;
      if (!isTemplate) platform::Destroy(enemy->gameObject());
    }
  if (GameManager* gm = GameManager::Instantiate.get()) gm->ResetGame();
  if (Player* player = Player::Instantiate.get()) player->CleanBalls();
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->LookAtStartAngle();
  if (Character* hero = Character::Instantiate.get())
    if (platform::Animator* anim = hero->Anim.get()) {
      anim->SetFloat("ReadySpeed", 0);
      anim->Play("Ready");
    }
}

void UIManager::OnReplayButton() {
  if (ReplayButtonClicked.HasSubscribers()) ReplayButtonClicked();
}

void UIManager::OnContinueButton() {
  if (ContinueButtonClicked.HasSubscribers()) ContinueButtonClicked();
}

void UIManager::SetHudCoin(int balance) {
  if (hudCoin) hudCoin->SetText(std::to_string(balance) + " G");
}

void UIManager::HUDMyTurn() {
  // The banner's slide comes with the HUD's art.
}

}  // namespace Corvane::Volleyra
