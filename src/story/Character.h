#pragma once
// The hero: fires at the enemy for every destroyed brick, falls on a loss and stands up on a continue.
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

class Character : public platform::ComponentOf<Character> {
 public:
  static inline platform::Ref<Character> Instantiate;

  platform::Ref<platform::ParticleSystem> HealthEffect;

  void Awake() override;

  void Fire();
  void StartFire(bool isPlay);
  void Death();
  void StandUp();
  // Sets a trigger of the hero's animation controller ("StandUp", "Dead", ...).
  void SetAnimTrigger(std::string_view trigger);

  // The last trigger set, for the screens and tests that follow the hero's state.
  const std::string& lastTrigger() const { return lastTrigger_; }

 private:
  std::string lastTrigger_;
};
