#include "skills/Tutorial.h"

void Tutorial::Awake() {
  roUp = {0, 0, 0};
  roDown = {0, 0, 180};
  ForceDisplayTime = 0.75f;
  Instantite = this;
}

void Tutorial::record(platform::GameObject* pos, bool pointsDown) {
  playStartTime = platform::Time::realtimeSinceStartup();
  handRotation = pointsDown ? roDown : roUp;
  Position = pos;
}

void Tutorial::PlayFirstPlay() {
  record(nullptr, false);
  if (!isPlayFirstPlay) isPlayFirstPlay = true;
}

void Tutorial::SkillPractice(platform::GameObject* pos) { record(pos, true); }
