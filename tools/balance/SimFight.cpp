/*
 * Plays one bot fight in an engine of its own and copies the game's report into a result row. The
 * fight's spec feeds the engine settings, the random generator and the game options with the same
 * seed. Only a scene that cannot be built makes the run fail.
 */
#include "SimFight.h"

#include "game_scene.h"
#include "platform/device/random.h"

namespace volleyra_sim {

platform::EngineConfig SimFight::EngineConfigFor(const FightSpec& fight) {
  platform::EngineConfig config;
  config.headless = true;
  config.seed = fight.seed;
  config.savesInMemory = true;
  config.gameWorkOnly = true;
  return config;
}

volleyra_app::Options SimFight::OptionsFor(const FightSpec& fight, const std::string& configDir) {
  volleyra_app::Options o;
  o.headless = true;
  o.bot = true;
  o.botKind = fight.bot;
  o.aimError = fight.aimError;
  o.botSkills = fight.skills;
  o.seed = fight.seed;
  o.survival = fight.level == 0;
  o.level = fight.level;
  o.configDir = configDir;
  return o;
}

bool SimFight::Run(const FightSpec& fight, const std::string& configDir, long long maxFrames, FightRow& row,
                   std::string& error, double stallSeconds) {
  platform::Engine engine(EngineConfigFor(fight));
  // Seeded before the scene is built, so draws made while building follow the fight's seed too.
  platform::Random::InitState(fight.seed);
  const volleyra_app::Options o = OptionsFor(fight, configDir);
  auto game = volleyra_app::GameScene::Build(engine, o, error);
  if (!game) return false;
  int turns = game->turnsEnded();
  double lastTurn = engine.time().time;
  for (long long i = 0; i < maxFrames && !game->finished(); ++i) {
    game->BeforeFrame();
    engine.Frame(kFrameSeconds);
    // Each ended turn restarts the stall clock, which counts engine time and not frames.
    if (game->turnsEnded() != turns) {
      turns = game->turnsEnded();
      lastTurn = engine.time().time;
    } else if (engine.time().time - lastTurn > stallSeconds) {
      break;
    }
  }
  // Read after a stall or the frame cap as well, so an unfinished fight still fills its row.
  const auto r = game->report();
  row.level = fight.level;
  row.seed = fight.seed;
  row.bot = fight.bot;
  row.aimError = fight.aimError;
  row.outcome = r.outcome;
  row.turns = r.turns;
  row.gameSeconds = r.gameSeconds;
  row.monsterHealth = r.monsterHealth;
  row.balls = r.balls;
  row.bricksByBall = r.bricksByBall;
  row.bricksByLaser = r.bricksByLaser;
  row.bricksByBomb = r.bricksByBomb;
  row.pickups = r.pickups;
  game.reset();
  return true;
}

}  // namespace volleyra_sim
