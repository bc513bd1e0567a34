#pragma once
// The pointing hand on the overlay: one cue at a time (tap here, slide, drag a skill, buy
// something), each an animation state. The hand turns up or down, keeps over its target (an
// overlay element, or a board object seen through the board camera) and goes idle at the first
// touch after a short minimum time. A cue asked for while another has not yet had that time waits
// and comes after the touch that dismisses it, so two hints asked for together are both seen. The
// upgrade hint also shows a line of text, to players who still need it.
#include <deque>
#include <functional>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

class Tutorial : public platform::ComponentOf<Tutorial> {
 public:
  static inline platform::Ref<Tutorial> Instantite;

  // The hint text of the upgrade cue and its panel.
  platform::Ref<platform::Text> tutorialText;
  platform::Ref<platform::GameObject> tutorialTextPanel;

  // The hand graphic, set with the scene; the animator is taken from this object.
  void SetHand(platform::RectTransform* h) { hand = h; }

  void Awake() override;
  void Update() override;

  void PlaySlideStory();
  // Every game start; the first-game cue itself plays once per run.
  void PlayFirstPlay();
  void PlaySelectLevel(platform::GameObject* pos);
  void PlayStorySkip(platform::GameObject* pos);
  void PlaySkillTutorial();
  void PlayEnterShop(platform::GameObject* pos);
  void PlayUpgradeRecommend(platform::GameObject* pos, bool addGold);
  // Points down at a skill button.
  void SkillPractice(platform::GameObject* pos);
  void PlayTutorialIdle();

  platform::GameObject* target() const { return Position.get(); }
  bool playedFirstPlay() const { return isPlayFirstPlay; }
  float startTime() const { return playStartTime; }
  platform::RectTransform* handTransform() const { return hand.get(); }
  // The cue state playing now ("TutorialIdle" when none).
  const std::string& cue() const { return cue_; }
  // Cues waiting for the one on screen to be dismissed.
  size_t waiting() const { return waiting_.size(); }

 private:
  void record(platform::GameObject* pos, bool pointsDown, bool fromWorld);
  void play(const char* state);
  // True when the cue must wait: it is kept and played after the current one is dismissed.
  // The cue is wrapped only when it is kept, so a cue played at once takes nothing from the heap.
  template <class Cue>
  bool deferred(const char* state, Cue&& cue) {
    if (!mustWait(state)) return false;
    if (!isWaiting(state)) waiting_.emplace_back(state, std::function<void()>(std::forward<Cue>(cue)));
    return true;
  }
  bool mustWait(const char* state) const;
  bool isWaiting(const char* state) const;

  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::RectTransform> hand;
  bool isFromWordPosition = false;
  platform::Ref<platform::GameObject> Position;
  platform::Vector3 roUp{0, 0, 0};
  platform::Vector3 roDown{0, 0, 180};
  float ForceDisplayTime = 0.75f;
  float playStartTime = 0;
  bool isPlayFirstPlay = false;
  std::string cue_ = "TutorialIdle";
  std::deque<std::pair<std::string, std::function<void()>>> waiting_;
};
