#pragma once
// Tells the player when the launcher listens: dimmed under a shade until the board has started
// and a turn is theirs, bright when it is ready, and brighter still with a larger ring while a
// drag is being taken.
#include "board/Player.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"

namespace volleyra_app {

class LauncherLook : public platform::ComponentOf<LauncherLook> {
 public:
  enum class State { Waiting, Ready, Aiming };

  platform::Ref<Corvane::Volleyra::Player> player;
  platform::Ref<platform::Transform> ring;
  platform::MaterialPtr ringMaterial, shadeMaterial;
  platform::Color ringColor = platform::Color::white();
  float ringScale = 1;

  void Update() override;
  State state() const { return state_; }

 private:
  State Evaluate() const;
  State state_ = State::Waiting;
  float shown_ = -1;  // 0 waiting, 1 ready, 2 aiming, eased towards the state
};

}  // namespace volleyra_app
