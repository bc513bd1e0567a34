/*
 * Switches the game's panels and labels and turns button presses into game actions. Awake notes
 * the rest positions, Start puts the panels into their launch state and fills the labels from the
 * config and the saved values, and Update keeps the map marker, the story buttons and the back key
 * going. The Display methods are shared by Start and the button handlers, so each must also work
 * as a plain "hide". Pausing is tracked by paused_ and savedTimeScale_, which DisplayPauseGame
 * changes together. The small helpers at the top skip references that are not set.
 */
#include "screens/UIManager.h"
#include "screens/Lang.h"

#include <cmath>

#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/Toast.h"
#include "skills/AdManager.h"
#include "skills/SkillHud.h"
#include "skills/Tutorial.h"
#include "story/AutoDestroy.h"
#include "story/Bullet.h"
#include "story/CameraManager.h"
#include "story/Character.h"
#include "story/DataManager.h"
#include "story/LevelButton.h"
#include "story/BackGroundAudio.h"

namespace Corvane::Volleyra {

namespace {
void Show(const platform::Ref<platform::RectTransform>& panel, bool shown) {
  if (panel) panel->gameObject()->SetActive(shown);
}
void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(const platform::Ref<platform::Text>& label, bool shown) {
  if (label) label->gameObject()->SetActive(shown);
}
void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}
platform::Transform* TransformOf(const platform::Ref<platform::GameObject>& object) {
  return object ? object->transform() : nullptr;
}
// Without a GameManager the mode counts as Story, so the game-over panel shows the level and not
// the scores.
GameManager::GameMode Mode() {
  GameManager* gm = GameManager::Instantiate.get();
  return gm ? gm->Mode : GameManager::GameMode::Story;
}
}  // namespace

void UIManager::Awake() {
  Instantiate = this;
  isFollowPlayer = false;
  // The letterbox bars start closed.
  if (platform::Transform* t = TransformOf(StoryBlackBarTop)) t->SetLocalScale({1, 6, 1});
  if (platform::Transform* t = TransformOf(StoryBlackBarBottom)) t->SetLocalScale({1, 6, 1});
  Show(StoryControlBtnGroup, false);
  // The rest positions the map and the story slide back to.
  if (platform::Transform* t = TransformOf(StoryBoard)) storyStartXPos = t->localPosition().x;
  if (platform::Transform* t = TransformOf(levelMap)) levelMapStartXPos = t->localPosition().x;
}

void UIManager::Start() {
  DisplayTitlecard(true);
  DisplayGameOver(false);
  DisplayHUD(false);
  ShowReward(false);
  // Nothing is paused yet, so this leaves the time scale alone; it hides the panel and the banner
  // and clears IsPausing.
  DisplayPauseGame(false);
  Show(gameOver, false);
  Show(win, false);
  DisplayShop(false);
  DisplayRecommendedGamePanel(false);
  showRateUs(false);  // stamps the launch: the map asks for a rating 10 minutes later at the earliest
  IsStoryRolling = false;

  const GameConfig* config = GameConfig::instance.get();
  SetHudCoin(Utils::GetCoins());
  // Without a config these labels keep the text they were built with.
  if (config) {
    SetText(continueCost, "-" + std::to_string(config->continueCost) + " G");
    SetText(watchAdsRewardText, "+" + std::to_string(config->rewardedVideoAmount) + " G");
    SetText(paymentReward, "+" + std::to_string(config->paymentRewardAmount) + " G");
    SetText(moreGameRewardText, "+" + std::to_string(config->rewardedMoreGameAmount) + " G");
    SetText(shareRewardText, "+" + std::to_string(config->rewardedShareAmount) + " G");
  }
  SetHUDBestScore(Utils::GetBestScore());
  SetGameOverBestScore(Utils::GetBestScore());
  StartRewards();
  Show(StoryBoard, false);
}

// The steps do not depend on one another and none returns early, so a missing slider or story
// board still leaves the back key working.
void UIManager::Update() {
  // 1. How far along the map the marker stands: only shows, so only worked out when drawn.
  if (platform::Slider* progress = StorySlider.get();
      progress && progress->gameObject()->activeInHierarchy() && !platform::Engine::Current().gameWorkOnly()) {
    LevelButton* first = buttonOf(1);
    DataManager* data = DataManager::Instantiate.get();
    LevelButton* last = data ? buttonOf(data->MaxLevel) : nullptr;
    float value = 0;
    // The marker's share of the vertical distance between the first and last level buttons: with
    // the buttons at 0 and 1000 and the marker at 250, the value is 0.25. When both buttons stand
    // at the same height the span check avoids a division by zero and the value stays 0.
    if (first && last && PlayerPos) {
      float y1 = first->transform()->position().y;
      float span = std::fabs(y1 - last->transform()->position().y);
      if (span > 1e-4f) value = std::fabs(y1 - PlayerPos->transform()->position().y) / span;
    }
    progress->SetValue(value);
  }
  // 2.
  if (isFollowPlayer && PlayerPos) SnapTo(PlayerPos.get());
  // 3. On the last page the next button gives way to the skip button.
  if (StoryBoard && StoryBoard->activeInHierarchy() && StoryContent) {
    float scale = 1;
    if (auto* canvas = StoryContent->gameObject()->GetComponentInParent<platform::Canvas>())
      scale = std::max(1e-4f, canvas->scaleFactor());
    // Dividing by the canvas scale makes the threshold independent of the screen's resolution: a
    // distance of 300 at scale 2 is a gap of 150, which counts as the last page. Without a canvas
    // the scale is 1.
    float gap = std::fabs(StoryBoard->transform()->position().y - StoryContent->transform()->position().y) / scale;
    if (gap < 200) {
      Show(SkipStoryBtn, true);
      Show(NextStoryBtn, false);
      if (!isShowStoryHideTutorial) {
        // Set before the hand is looked up, so the hint gets one chance even if there is no
        // Tutorial at that moment; without the flag it would start again every frame.
        isShowStoryHideTutorial = true;
        if (Tutorial* hand = Tutorial::Instantite.get(); hand && storySkipBtn)
          hand->PlayStorySkip(storySkipBtn->gameObject());
      }
    } else {
      Show(SkipStoryBtn, false);
      Show(NextStoryBtn, true);
    }
  }
  // 4. The back key steps back from the screen on top; on the title card it warns, then quits.
  if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) OnBackKey();
}

// ---------------------------------------------------------------------------------------------
// Title card, HUD, game over, win

void UIManager::DisplayTitlecard(bool isShown) {
  // Only showing refreshes the music, button order and survival lock; hiding just switches the
  // panel off.
  if (isShown) {
    // The battle music stops with the fight, in the next frame.
    if (BackGroundAudio* music = BackGroundAudio::Instantiate.get()) music->PlayBackGroundSound(false);
    DataManager* data = DataManager::Instantiate.get();
    int highest = data ? data->HighestLevel : Utils::GetHighestLevel();
    bool finished = AllLevelsPassed();
    platform::Transform* story = TransformOf(StoryBtn);
    platform::Transform* survival = TransformOf(SurvivalBtn);
    platform::Transform* locked = TransformOf(SurvivalBtnLocked);
    // Until every level is passed the story button comes first; afterwards it moves behind both
    // survival buttons. The slots are filled in ascending order.
    if (!finished) {
      if (story) story->SetSiblingIndex(0);
      if (survival) survival->SetSiblingIndex(1);
      if (locked) locked->SetSiblingIndex(2);
      Show(BtnStoryFinished, false);
    } else {
      if (survival) survival->SetSiblingIndex(0);
      if (locked) locked->SetSiblingIndex(1);
      if (story) story->SetSiblingIndex(2);
      Show(BtnStoryFinished, true);
    }
    int unlockAt = GameConfig::instance ? GameConfig::instance->UnlockSurvivalAtLevel : 0;
    // With an unlock level of 10, a highest level of 9 is still locked and 10 is open. Exactly one
    // of the two survival buttons is shown. Without a config the threshold is 0.
    bool lockedSurvival = highest < unlockAt;
    Show(SurvivalBtn, !lockedSurvival);
    Show(SurvivalBtnLocked, lockedSurvival);
  }
  Show(titlecard, isShown);
}

void UIManager::DisplayHUD(bool isShown) {
  // The leading :: names the class, because inside UIManager plain SkillHud is the member. The
  // skills are refreshed before the HUD appears.
  if (isShown)
    if (::SkillHud* bar = SkillHud.get()) bar->UpdateSkills();
  Show(hud, isShown);
}

namespace {
// Shared by the game-over and win panels. The banner follows the panel both ways, while the hint
// is only ever started here, not stopped.
void IdleHintAndBanner(bool isShown) {
  if (isShown)
    if (Tutorial* hand = Tutorial::Instantite.get()) hand->PlayTutorialIdle();
  if (AdManager* ads = AdManager::singleton.get()) ads->ShowBanner(isShown);
}
}  // namespace

void UIManager::DisplayGameOver(bool isShown) {
  IdleHintAndBanner(isShown);
  Show(gameOver, isShown);
  // The labels are set on hiding too, which is harmless as the panel above them is already off.
  // Story mode shows the level reached, any other mode the two scores.
  if (Mode() == GameManager::GameMode::Story) {
    Show(gameOverCurentLevel, true);
    Show(gameOverBestScore, false);
    Show(gameOverCurrentScore, false);
    DataManager* data = DataManager::Instantiate.get();
    SetText(gameOverCurentLevel, Lang::LevelText(data ? data->CurrentLevel : 1));
  } else {
    Show(gameOverCurentLevel, false);
    Show(gameOverBestScore, true);
    Show(gameOverCurrentScore, true);
  }
}

void UIManager::DisplayWin(bool isShown) {
  IdleHintAndBanner(isShown);
  // The fight is over: its controls go, as on the game-over panel; the next fight brings them back.
  if (isShown) DisplayHUD(false);
  Show(win, isShown);
  DataManager* data = DataManager::Instantiate.get();
  SetText(winCurentLevel, Lang::LevelText(data ? data->CurrentLevel : 1));
}

// ---------------------------------------------------------------------------------------------
// Pause

bool UIManager::isPaused() const { return paused_; }

platform::Async UIManager::DisplayPauseGame(bool isShow) {
  // The manager may be destroyed during the wait below, so after it members are reached through
  // this reference and not through `this`.
  platform::Ref<UIManager> self(this);
  GameManager* gm = GameManager::Instantiate.get();
  if (gm) gm->IsPausing = isShow;
  Show(pausePanel, isShow);
  if (AdManager* ads = AdManager::singleton.get()) ads->ShowBanner(isShow);
  // Paused means stopped: the fixed steps, the balls, the tweens, the routines and the battle's
  // animation all run on game time, which stands still until the resume.
  if (isShow && !paused_) {
    // Saved only on the change from running to paused. A second pause call would otherwise store 0
    // over the real speed: pausing at scale 2 saves 2, and the resume puts 2 back.
    savedTimeScale_ = platform::Time::timeScale();
    platform::Time::SetTimeScale(0);
    paused_ = true;
  } else if (!isShow && paused_) {
    // A saved scale of 0 would leave the game frozen after the resume, so it falls back to normal
    // speed.
    platform::Time::SetTimeScale(savedTimeScale_ > 0 ? savedTimeScale_ : 1.0f);
    paused_ = false;
  }
  Player* player = Player::Instantiate.get();
  if (!player) co_return;
  if (isShow) {
    player->IsCannotSubc = true;
    player->UnsubscribeToInputManager();
    co_return;
  }
  co_await platform::Delay(500);
  // A pause opened again during the wait keeps the launcher off its input, and so does a board
  // that is not in play (the hide at launch, or main menu): no volley from the title card.
  UIManager* ui = self.get();
  // Looked up again, since the player and board from before the wait may have been replaced or
  // destroyed.
  Player* launcher = Player::Instantiate.get();
  GameManager* board = GameManager::Instantiate.get();
  if (!ui || !launcher || ui->paused_) co_return;
  // The flag is cleared even when the board is not in play; only the subscription depends on
  // IsStarted.
  launcher->IsCannotSubc = false;
  if (board && board->IsStarted) launcher->SubscribeToInputManager();
}

// ---------------------------------------------------------------------------------------------
// Scores

void UIManager::SetHUDCurrentScore(int score) {
  // Only a strictly higher score is saved: with a best of 40, a score of 40 writes nothing, while
  // 41 is stored and updates both best-score labels.
  if (Utils::GetBestScore() < score) {
    Utils::SetBestScore(score);
    SetHUDBestScore(score);
    SetGameOverBestScore(score);
  }
  SetGameOverCurrentScore(score);
  SetText(hudCurrentScore, std::to_string(score));
}

void UIManager::SetHUDBestScore(int score) { SetText(hudBestScore, std::to_string(score)); }
void UIManager::SetGameOverCurrentScore(int score) { SetText(gameOverCurrentScore, std::to_string(score)); }
void UIManager::SetGameOverBestScore(int score) { SetText(gameOverBestScore, Lang::Format(Lang::BestScore(), score)); }

// Shows the number it is given and does not read the balance, so callers that add coins must do so
// first and then pass the new total, as RecommendedGameItem does.
void UIManager::SetHudCoin(int balance) { SetText(hudCoin, std::to_string(balance) + " G"); }

// ---------------------------------------------------------------------------------------------
// Buttons

void UIManager::OnPlayButton() {
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->LookAtPlayAngle();
  DisplayTitlecard(false);
}

void UIManager::OnReplayButton() {
  // Like the three handlers below, this does nothing itself: the work belongs to whoever
  // subscribed.
  if (ReplayButtonClicked.HasSubscribers()) ReplayButtonClicked();
}

void UIManager::OnContinueButton() {
  if (ContinueButtonClicked.HasSubscribers()) ContinueButtonClicked();
}

void UIManager::OnRateButton() {
  if (RateButtonClicked.HasSubscribers()) RateButtonClicked();
}

void UIManager::OnMainMenuButton() {
  // Subscribers run first, while the monster, the shots and the board of the fight are still
  // there.
  if (MainMenuButtonClicked.HasSubscribers()) MainMenuButtonClicked();
  DisplayHUD(false);
  // Brings game time back at once. Its delayed input step runs half a second later, when ResetGame
  // below has been through, so it sees the board's state after the reset.
  DisplayPauseGame(false);
  if (DataManager* data = DataManager::Instantiate.get())
    if (Enermy* enemy = data->CurrentEnermy.get()) {
      // Before the spawn the current monster is still the roster's template: that one stays.
      bool isTemplate = false;
      // Compared by address with every roster entry. Destroying a template would take that monster
      // away from later fights.
      for (const auto& e : data->Enermys) isTemplate = isTemplate || e.get() == enemy;
      if (!isTemplate) platform::Destroy(enemy->gameObject());
    }
  clearFightLeftovers();
  if (GameManager* gm = GameManager::Instantiate.get()) gm->ResetGame();
  if (Player* player = Player::Instantiate.get()) player->CleanBalls();
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->LookAtStartAngle();
  if (Character* hero = Character::Instantiate.get())
    if (platform::Animator* anim = hero->Anim.get()) {
      anim->SetFloat("ReadySpeed", 0);
      anim->Play("Ready");
    }
}

void UIManager::clearFightLeftovers() {
  // Shots still flying and impact effects still fading belong to the fight that was left.
  for (const auto& object : platform::Engine::Current().scene().objects()) {
    platform::GameObject* go = object.get();
    // Templates are the originals that copies are made from, so they must outlive the fight.
    if (!go || go->isTemplate()) continue;
    if (go->GetComponent<Bullet>()) {
      // A shot's parent is removed along with it, so a Bullet must not be placed under an object
      // that should survive the return to the menu. A shot without a parent is destroyed by
      // itself.
      platform::Transform* parent = go->transform()->parent();
      platform::Destroy(parent ? parent->gameObject() : go);
    } else if (go->GetComponent<AutoDestroy>()) {
      platform::Destroy(go);
    }
  }
}

void UIManager::SpeedUp() {
  Player* player = Player::Instantiate.get();
  GameManager* gm = GameManager::Instantiate.get();
  // Both the launcher and the balls already in the list get the fast speed. The button goes away
  // even when there is no player or manager.
  if (player && gm) {
    player->Speed(gm->fastSpeed);
    for (const auto& ball : player->balls)
      if (Ball* b = ball.get()) b->Speed(gm->fastSpeed);
  }
  Show(SpeedUpBtn, false);
}

void UIManager::HUDMyTurn() {
  platform::Transform* banner = TransformOf(Turn);
  if (!banner) return;
  // Stops a banner still moving from an earlier turn, which would otherwise pull against the new
  // slide.
  platform::DOKill(banner);
  banner->SetLocalPosition({-800, 0, 0});
  platform::Ref<platform::GameObject> turn = Turn;
  // The banner waits 0.75 s, slides in for 1 s, rests at the centre for 0.5 s (the second tween's
  // delay) and slides out for 1 s, 3.25 s in all. It then jumps back to -800, ready for the next
  // turn. The callbacks hold a reference and check it, as the banner can be destroyed on the way.
  platform::DOLocalMoveX(banner, 0, 1.0f)
      .SetDelay(0.75f)
      .SetEase(platform::Ease::OutExpo)
      .OnComplete([turn] {
        platform::GameObject* go = turn.get();
        if (!go) return;
        platform::DOLocalMoveX(go->transform(), 800, 1.0f).SetDelay(0.5f).OnComplete([turn] {
          if (platform::GameObject* g = turn.get()) g->transform()->SetLocalPosition({-800, 0, 0});
        });
      });
}

// ---------------------------------------------------------------------------------------------
// Reward panel (the services add the rest of its operations)

void UIManager::ShowReward(bool isShow) {
  if (isShow) {
    // Each call that shows the panel adds one to the saved count, starting from 0; hiding, as
    // Start does, leaves it alone.
    platform::PlayerPrefs::SetInt(PrefKeys::OPENED_REWARD, platform::PlayerPrefs::GetInt(PrefKeys::OPENED_REWARD, 0) + 1);
    // Read afresh on opening. Coins earned while the panel is open need their own update of this
    // label, as RecommendedGameItem::RewardBtnClicked makes.
    SetText(rewardCoin, Lang::GoldText(Utils::GetCoins()));
  }
  Show(reward, isShow);
}

}  // namespace Corvane::Volleyra
