/*
 * Runs the hint hand as a small queue of cues. A cue that can wait first asks deferred(), which
 * may store a lambda calling the same method again; otherwise record() stamps the start time,
 * angle and target, and play() sets the state. Update() goes idle on a touch after the minimum
 * time, runs the front waiting cue, then moves the hand to its target. cue_, playStartTime and
 * waiting_ together decide whether a cue plays or waits.
 */
#include "skills/Tutorial.h"

#include "board/GameManager.h"
#include "board/Utils.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "screens/Lang.h"
#include "skills/SkillIndicator.h"
#include "story/CameraManager.h"
#include "story/DataManager.h"

using platform::PlayerPrefs;
using platform::Vector3;

void Tutorial::Awake() {
  roUp = {0, 0, 0};
  roDown = {0, 0, 180};
  ForceDisplayTime = 0.75f;
  anim = gameObject()->GetComponent<platform::Animator>();
  Instantite = this;
}

void Tutorial::record(platform::GameObject* pos, bool pointsDown, bool fromWorld) {
  // mustWait() and Update() both measure the minimum time from this stamp, so a new cue needs
  // record() as well as play().
  playStartTime = platform::Time::realtimeSinceStartup();
  isFromWordPosition = fromWorld;
  if (platform::RectTransform* h = hand.get()) h->transform()->SetLocalEulerAngles(pointsDown ? roDown : roUp);
  Position = pos;
}

void Tutorial::play(const char* state) {
  cue_ = state;
  if (platform::Animator* a = anim.get()) a->Play(state, 0, 0.0f);
}

bool Tutorial::mustWait(const char* state) const {
  // With EnterShop stamped at 10.0 s, a BuyItem asked for at 10.5 s waits, as 0.5 <= 0.75; at 10.8
  // s it replaces EnterShop without a touch.
  const bool fresh = platform::Time::realtimeSinceStartup() - playStartTime <= ForceDisplayTime;
  // The same cue asked for again takes over its own place at once.
  return !(cue_ == "TutorialIdle" || cue_ == state || !fresh);
}

bool Tutorial::isWaiting(const char* state) const {
  // One entry per state: deferred() drops a repeated request, so the first one's target and
  // arguments stay.
  for (const auto& [waitingState, fn] : waiting_)
    if (waitingState == state) return true;
  return false;
}

void Tutorial::PlaySlideStory() {
  if (deferred("StorySlide", [this] { PlaySlideStory(); })) return;
  record(nullptr, false, false);
  play("StorySlide");
}

void Tutorial::PlayFirstPlay() {
  record(nullptr, false, false);
  // record() has already run, so a later game start still clears the target and restarts the
  // minimum time, while the state playing stays as it is.
  if (isPlayFirstPlay) return;
  play("FirstPlay");
  isPlayFirstPlay = true;
}

void Tutorial::PlaySelectLevel(platform::GameObject* pos) {
  // The lambda keeps a Ref rather than the raw pointer, so a target destroyed during the wait
  // reads as null when the cue plays.
  platform::Ref<platform::GameObject> at(pos);
  if (deferred("SelectLevel", [this, at] { PlaySelectLevel(at.get()); })) return;
  record(pos, true, false);
  play("SelectLevel");
}

void Tutorial::PlayStorySkip(platform::GameObject* pos) {
  platform::Ref<platform::GameObject> at(pos);
  if (deferred("StorySkip", [this, at] { PlayStorySkip(at.get()); })) return;
  record(pos, true, false);
  play("StorySkip");
}

void Tutorial::PlaySkillTutorial() {
  using Corvane::Volleyra::GameManager;
  // The player's own press opened the indicator: its hint never waits.
  GameManager* gm = GameManager::Instantiate.get();
  platform::GameObject* indicator = gm && gm->skillIndicator ? gm->skillIndicator->gameObject() : nullptr;
  record(indicator, false, true);
  play("SkillTutorial");
}

void Tutorial::PlayEnterShop(platform::GameObject* pos) {
  platform::Ref<platform::GameObject> at(pos);
  if (deferred("EnterShop", [this, at] { PlayEnterShop(at.get()); })) return;
  record(pos, true, false);
  play("EnterShop");
}

void Tutorial::PlayUpgradeRecommend(platform::GameObject* pos, bool addGold) {
  using Corvane::Volleyra::PrefKeys::OPENED_REWARD;
  using Corvane::Volleyra::PrefKeys::UPDATED_SMT;
  DataManager* data = DataManager::Instantiate.get();
  const int highest = data ? data->HighestLevel : Corvane::Volleyra::Utils::GetHighestLevel();
  // A beginner who has opened the free-coins panel four times gets no more add-gold hints, and after
  // four upgrades nobody needs the hint at all.
  if (highest <= 5 && addGold && PlayerPrefs::GetInt(OPENED_REWARD, 0) > 3) return;
  // Both limits stand before deferred(), so a hint that waited is checked again when its turn
  // comes and may be dropped then.
  if (PlayerPrefs::GetInt(UPDATED_SMT, 0) >= 4) return;
  platform::Ref<platform::GameObject> at(pos);
  if (deferred("BuyItem", [this, at, addGold] { PlayUpgradeRecommend(at.get(), addGold); })) return;
  if (platform::GameObject* panel = tutorialTextPanel.get()) panel->SetActive(true);
  if (platform::Text* text = tutorialText.get()) text->SetText(addGold ? Lang::TutorialAddGold() : Lang::TutorialUpgrade());
  record(pos, false, false);
  play("BuyItem");
}

void Tutorial::SkillPractice(platform::GameObject* pos) {
  platform::Ref<platform::GameObject> at(pos);
  if (deferred("SkillPractice", [this, at] { SkillPractice(at.get()); })) return;
  record(pos, true, false);
  play("SkillPractice");
}

// The moment for any waiting cue has passed too.
void Tutorial::PlayTutorialIdle() {
  waiting_.clear();
  play("TutorialIdle");
}

void Tutorial::Update() {
  platform::RectTransform* h = hand.get();
  const bool touched = platform::Input::touchCount() > 0 || platform::Input::GetMouseButtonDown(0);
  if (touched && platform::Time::realtimeSinceStartup() - playStartTime > ForceDisplayTime && cue_ != "TutorialIdle") {
    play("TutorialIdle");
    if (h) h->transform()->SetLocalPosition({0, 0, 0});
    // Hidden before the next cue runs, because a waiting BuyItem shows the panel again.
    if (platform::GameObject* panel = tutorialTextPanel.get()) panel->SetActive(false);
    if (!waiting_.empty()) {
      // Moved out and popped before the call, since the cue works on waiting_ itself. cue_ is idle
      // by now, so mustWait() lets it play at once.
      auto next = std::move(waiting_.front().second);
      waiting_.pop_front();
      next();
    }
  }
  if (!h) return;
  platform::GameObject* target = Position.get();
  if (!target) {
    h->transform()->SetLocalPosition({0, 0, 0});
    return;
  }
  if (isFromWordPosition) {
    platform::Camera* cam = CameraManager::CalculateCam.get();
    if (!cam) return;
    Vector3 screen = cam->WorldToScreenPoint(target->transform()->position());
    // Only x and y follow the target; the hand keeps its own depth.
    h->transform()->SetPosition({screen.x, screen.y, h->transform()->position().z});
  } else {
    if (platform::RectTransform* rt = platform::RectTransform::Of(target)) rt->Sync();
    Vector3 p = target->transform()->position();
    h->transform()->SetPosition({p.x, p.y, h->transform()->position().z});
  }
}
