#include "story/Character.h"

#include "board/GameManager.h"

using Corvane::Volleyra::GameManager;

void Character::Awake() { Instantiate = this; }

void Character::Fire() { SetAnimTrigger("Fire"); }

void Character::StartFire(bool isPlay) {}

void Character::Death() {
  SetAnimTrigger("Dead");
  if (GameManager* gm = GameManager::Instantiate.get()) {
    gm->IsStarted = false;
    gm->ResetGame();
  }
}

void Character::StandUp() {
  SetAnimTrigger("StandUp");
  if (HealthEffect) HealthEffect->Play();
}

void Character::SetAnimTrigger(std::string_view trigger) { lastTrigger_ = std::string(trigger); }
