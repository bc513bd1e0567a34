#pragma once
// The bot's use of the skill bar. When the board is close to full it picks the bomb, laser or x2
// that helps most (the square, row or column with the most bricks, lower ones counting more) and
// plays it as a player would: a touch on the skill button, then a drag of the placement indicator
// and a release. One skill per turn, and only from the stock the player holds.
// Given the HUD's buttons it also taps speed-up once a volley offers it, and on the game-over
// panel pays for a continue whenever the coins it holds cover one.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/input/input_simulator.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"

namespace volleyra_app {

class BotSkills {
 public:
  BotSkills(platform::Engine& engine, platform::Ref<platform::Camera> boardCamera,
            platform::Ref<platform::Button> speedUp = {}, platform::Ref<platform::Button> continueButton = {});

  // Call every frame before the bot aims; `mayStart` when the launcher is waiting for an aim.
  // True while a skill is being played: the bot must not touch the screen then.
  bool Step(bool mayStart);
  int skillsUsed() const { return used_; }
  int continuesUsed() const { return continues_; }
  int speedUpsUsed() const { return speedUps_; }
  // The game-over panel is up and the bot is about to pay to play on: the fight is not over yet.
  bool WillContinue() const;

  // What the bot would play on the board as it stands (for tests and the balance tool).
  struct Choice {
    enum class Kind { None, Bomb, HLazer, VLazer, X2 } kind = Kind::None;
    int x = 0, y = 0;     // where the indicator must stand
    float value = 0;      // bricks cleared, lower rows weighing more
  };
  Choice Choose() const;

 private:
  enum class Phase { Idle, Pressed, Opening, Dragging, Settling };
  bool BoardCloseToFull() const;
  platform::Vector2 ButtonCentre(Choice::Kind kind) const;
  // A touch on the speed-up or continue button when one is due; true while the finger is down.
  bool TapHudButton();
  platform::Vector2 ToScreen(platform::Vector3 world) const;

  platform::InputSimulator sim_;
  platform::Ref<platform::Camera> camera_;
  Phase phase_ = Phase::Idle;
  Choice choice_;
  int frames_ = 0;
  int used_ = 0;
  platform::Ref<platform::Button> speedUp_, continue_;
  bool tapping_ = false;
  int continues_ = 0, speedUps_ = 0;
  int lastTurn_ = -1;
  platform::Vector3 pressWorld_, releaseWorld_;
};

}  // namespace volleyra_app
