#include "start_screens.h"

#include <cmath>

#include "board/GameManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"
#include "screens/UIManager.h"
#include "skills/SkillHud.h"
#include "skills/SkillIndicator.h"
#include "skills/AdManager.h"
#include "screens/RecommendedGameItem.h"
#include "screens/RecommentGame.h"

#include <chrono>
#include <thread>

namespace volleyra_app {

using Corvane::Volleyra::GameManager;

namespace {

bool Shown(const platform::Ref<platform::GameObject>& go) { return go && go->activeInHierarchy(); }

void OpenMap(StartScreenContext& c) {
  c.ui.StoryBtnClick();
  c.runUntil([] { return false; }, 0.8f);
  // On a first run the story comes over the map: the map is what was asked for.
  if (platform::GameObject* story = c.ui.StoryBoard.get()) {
    platform::DOKill(story->transform());
    story->SetActive(false);
  }
}

void OpenStory(StartScreenContext& c) {
  c.ui.StoryBtnClick();
  c.runUntil([] { return false; }, 0.6f);
  if (!Shown(c.ui.StoryBoard)) c.ui.showStory();
  c.runUntil([] { return false; }, 3.2f);  // slid in, bars open
}

// Over a running fight: the level's first turn has started.
bool StartFight(StartScreenContext& c) {
  c.startStoryLevel(Corvane::Volleyra::Utils::GetHighestLevel());
  GameManager* gm = GameManager::Instantiate.get();
  return c.runUntil([gm] { return gm && gm->IsStarted; }, 20.0f);
}

// The HUD mid-turn: the turn banner in the middle and a volley just sent, so the speed-up
// button is up.
void OpenHud(StartScreenContext& c) {
  StartFight(c);
  platform::GameObject* banner = c.ui.Turn.get();
  c.runUntil([banner] { return banner && std::fabs(banner->transform()->localPosition().x) < 2; }, 5.0f);
  if (Corvane::Volleyra::Player* launcher = Corvane::Volleyra::Player::Instantiate.get())
    launcher->EndFiring({0.35f, 1.0f, 0});
}

void OpenPause(StartScreenContext& c) {
  StartFight(c);
  c.runUntil([] { return false; }, 2.0f);
  c.ui.DisplayPauseGame(true);
}

void OpenGameOver(StartScreenContext& c) {
  c.ui.SurvivalBtnClick();
  GameManager* gm = GameManager::Instantiate.get();
  c.runUntil([gm] { return gm && gm->IsStarted; }, 20.0f);
  c.runUntil([] { return false; }, 1.0f);
  if (gm && gm->IsStarted) gm->GameOver();
}

// The shop over the title card, scrolled to its top (the upgrades).
void OpenShop(StartScreenContext& c) {
  c.ui.DisplayShop(true);
  c.runUntil([] { return false; }, 0.5f);
}

// A fight whose player has pressed the bomb skill: the indicator open on the board, the hand on it.
void OpenSkills(StartScreenContext& c) {
  if (!StartFight(c)) return;
  GameManager* gm = GameManager::Instantiate.get();
  SkillHud* bar = c.ui.SkillHud.get();
  if (!bar) return;
  c.runUntil([bar] { return bar->IsCanUseSkill; }, 10.0f);
  if (Corvane::Volleyra::Utils::GetBombItemQty() <= 0) Corvane::Volleyra::Utils::SetBombItemQty(1);
  bar->OnUsingBomb();
  c.runUntil([gm] { return gm && gm->skillIndicator && gm->skillIndicator->isFollowing(); }, 1.0f);
}

// The free-coins panel over the title card, and the rate-us panel likewise.
void OpenReward(StartScreenContext& c) {
  c.runUntil([] { return false; }, 0.3f);
  c.ui.ShowReward(true);
}

// Each way of earning coins from the free-coins panel, as the desktop providers show it.
void OpenRewardedVideo(StartScreenContext& c) {
  OpenReward(c);
  AdManager* ads = AdManager::singleton.get();
  c.runUntil([ads] { return ads && ads->isRewardedLoaded(); }, 5.0f);
  c.ui.OnShowRewardVideo();
  c.runUntil([] { return false; }, 2.2f);  // part-way through the countdown
}

// The map's full-screen ad, as it comes up once filled.
void OpenInterstitial(StartScreenContext& c) {
  AdManager* ads = AdManager::singleton.get();
  c.runUntil([] { return false; }, 2.0f);  // the house network fills it
  if (ads) ads->ShowInterstitial();
  c.runUntil([] { return false; }, 0.3f);
}

void OpenShare(StartScreenContext& c) {
  OpenReward(c);
  c.ui.OnShareButton();
}

void OpenStore(StartScreenContext& c) {
  OpenReward(c);
  c.ui.OnPurchaseButton();
}

// The settings panel over the title card, as its round button opens it.
void OpenSettings(StartScreenContext& c) {
  c.runUntil([] { return false; }, 0.3f);
  if (platform::Transform* t = c.ui.transform()->Find("Settings")) t->gameObject()->SetActive(true);
}

void OpenRate(StartScreenContext& c) {
  c.runUntil([] { return false; }, 0.3f);
  c.ui.showRateUs(true);
}

// The cross-promotion panel over the title card, filled from the list fetched at start: the wait
// is in real time, as the answer comes over the network.
void OpenPromo(StartScreenContext& c) {
  c.ui.DisplayRecommendedGamePanel(true);
  RecommentGame* loader = c.ui.recommentGame.get();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  c.runUntil(
      [&] {
        std::this_thread::yield();
        if (std::chrono::steady_clock::now() > deadline) return true;
        if (!loader || !loader->IsGotRecommend) return false;
        for (RecommendedGameItem* item : c.ui.recommendedGamePanel->gameObject()->GetComponentsInChildren<RecommendedGameItem>())
          if (!item->avatarSettled()) return false;
        return true;
      },
      600.0f);
}

}  // namespace

const std::vector<StartScreen>& StartScreens() {
  static const std::vector<StartScreen> screens = {
      {"map", &OpenMap},
      {"story", &OpenStory},
      {"hud", &OpenHud},
      {"pause", &OpenPause},
      {"gameover", &OpenGameOver},
      {"shop", &OpenShop},
      {"skills", &OpenSkills},
      {"reward", &OpenReward},
      {"rate", &OpenRate},
      {"settings", &OpenSettings},
      {"rewarded", &OpenRewardedVideo},
      {"interstitial", &OpenInterstitial},
      {"share", &OpenShare},
      {"store", &OpenStore},
      {"promo", &OpenPromo},
      // Other screens add their entry here.
  };
  return screens;
}

const StartScreen* FindStartScreen(const std::string& name) {
  for (const StartScreen& s : StartScreens())
    if (name == s.name) return &s;
  return nullptr;
}

std::string StartScreenNames() {
  std::string names;
  for (const StartScreen& s : StartScreens()) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

}  // namespace volleyra_app
