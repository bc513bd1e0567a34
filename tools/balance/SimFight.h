#pragma once
// One headless fight in this process: a fresh engine (saves kept in memory), the whole game scene
// built from the run's data folder, a bot of the chosen skill, frames until the fight is decided.
#include <string>

#include "SimSummary.h"
#include "options.h"
#include "platform/core/engine.h"

namespace volleyra_sim {

struct FightSpec {
  int level = 1;  // 0: Survival
  unsigned seed = 1;
  std::string bot = "search";
  float aimError = 0;
  bool skills = false;  // the bot spends skill items (--bot-skills)
};

class SimFight {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // No volley lasts this long: a fight in which no turn ends for so many game seconds is stuck,
  // and is stopped there as "undecided" instead of playing on to the frame cap.
  static constexpr double kStallSeconds = 300;
  // `maxFrames` only guards against a fight that never ends; it is reported as "undecided".
  // What every headless fight of the tool (and of its benchmarks) plays with: saves kept in memory,
  // nothing drawn, the fight's seed, bot and data folder.
  static platform::EngineConfig EngineConfigFor(const FightSpec& fight);
  static volleyra_app::Options OptionsFor(const FightSpec& fight, const std::string& configDir);
  static bool Run(const FightSpec& fight, const std::string& configDir, long long maxFrames, FightRow& row,
                  std::string& error, double stallSeconds = kStallSeconds);
};

}  // namespace volleyra_sim
