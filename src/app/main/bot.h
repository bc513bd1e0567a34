#pragma once
// The bot: aims and releases volleys by itself through the simulated finger, the way a player
// would. Used by the headless demo, soak runs and the balance tool. Its policy is simple and
// sensible: aim at the lowest brick (the one closest to ending the game), with a little jitter,
// and never at a flat angle the launcher would refuse.
#include <cstdint>
#include <memory>
#include <random>

#include "platform/core/engine.h"
#include "platform/input/input_simulator.h"
#include "platform/render/camera.h"
#include "bot_skills.h"

namespace volleyra_app {

class Bot {
 public:
  Bot(platform::Engine& engine, platform::Ref<platform::Camera> boardCamera, uint32_t seed);

  // Call once before every frame.
  void BeforeFrame();
  int volleysFired() const { return volleys_; }
  // Lets the bot spend skill items when the board is close to full.
  void UseSkills(platform::Engine& engine) { skills_ = std::make_unique<BotSkills>(engine, camera_); }
  const BotSkills* skills() const { return skills_.get(); }

 private:
  enum class Phase { Waiting, Dragging, Watching };
  bool LauncherListens() const;
  platform::Vector3 ChooseAim();
  platform::Vector2 ToScreen(platform::Vector3 world) const;

  platform::InputSimulator sim_;
  platform::Ref<platform::Camera> camera_;
  std::mt19937 rng_;
  Phase phase_ = Phase::Waiting;
  int frames_ = 0;
  int volleys_ = 0;
  platform::Vector3 pressWorld_, releaseWorld_;
  std::unique_ptr<BotSkills> skills_;
};

}  // namespace volleyra_app
