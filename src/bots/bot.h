#pragma once
// The bot: aims and releases volleys by itself through the simulated finger, the way a player
// would. Used by the headless demo, soak runs and the balance tool. Two players:
//  - rule: aims at the lowest brick (the one closest to ending the game), with a little jitter,
//    and never at a flat angle the launcher would refuse;
//  - search: replays the whole volley for many angles and keeps the best (BotSearch).
// An aim error (Gaussian, in degrees) drawn from the bot's own random stream stands for a less
// practised hand; the board's own draws stay those of the seed.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input_simulator.h"
#include "platform/render/camera.h"
#include "bot_skills.h"

namespace volleyra_app {

enum class BotKind { Rule, Search };

struct BotSettings {
  BotKind kind = BotKind::Rule;
  float aimErrorDegrees = 0;
};

// "rule" or "search"; false for anything else.
bool ParseBotKind(const std::string& name, BotKind& out);
const char* BotKindName(BotKind kind);

class Bot {
 public:
  Bot(platform::Engine& engine, platform::Ref<platform::Camera> boardCamera, uint32_t seed, BotSettings settings = {});

  // Call once before every frame.
  void BeforeFrame();
  int volleysFired() const { return volleys_; }
  // Lets the bot spend skill items when the board is close to full.
  // With the HUD's speed-up and the game-over panel's continue button it taps those too.
  void UseSkills(platform::Engine& engine, platform::Ref<platform::Button> speedUp = {},
                 platform::Ref<platform::Button> continueButton = {}) {
    skills_ = std::make_unique<BotSkills>(engine, camera_, speedUp, continueButton);
  }
  const BotSkills* skills() const { return skills_.get(); }
  // Degrees above the launcher line of the last aim (after the aim error).
  float lastAngle() const { return lastAngle_; }

 private:
  enum class Phase { Waiting, Dragging, Watching };
  bool LauncherListens() const;
  platform::Vector3 ChooseAim();
  float RuleAngle();
  platform::Vector2 ToScreen(platform::Vector3 world) const;

  platform::Engine& engine_;
  platform::InputSimulator sim_;
  platform::Ref<platform::Camera> camera_;
  BotSettings settings_;
  std::mt19937 rng_;
  std::mt19937 aimRng_;
  Phase phase_ = Phase::Waiting;
  int frames_ = 0;
  int volleys_ = 0;
  float lastAngle_ = 90;
  platform::Vector3 pressWorld_, releaseWorld_;
  std::unique_ptr<BotSkills> skills_;
};

}  // namespace volleyra_app
