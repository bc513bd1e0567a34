#pragma once
// The pointing hand: one cue at a time, following its target.
#include "platform/core/engine.h"

class Tutorial : public platform::ComponentOf<Tutorial> {
 public:
  static inline platform::Ref<Tutorial> Instantite;

  void Awake() override;

  // Every game start; the first-game cue itself plays once per run.
  void PlayFirstPlay();
  // Points down at a skill button.
  void SkillPractice(platform::GameObject* pos);

  platform::GameObject* target() const { return Position.get(); }
  bool playedFirstPlay() const { return isPlayFirstPlay; }
  float startTime() const { return playStartTime; }

 private:
  void record(platform::GameObject* pos, bool pointsDown);

  platform::Ref<platform::GameObject> Position;
  platform::Vector3 roUp{0, 0, 0};
  platform::Vector3 roDown{0, 0, 180};
  platform::Vector3 handRotation;
  float ForceDisplayTime = 0.75f;
  float playStartTime = 0;
  bool isPlayFirstPlay = false;
};
