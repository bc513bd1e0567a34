#pragma once
// The whole game scene for the binary: board, battle and screens, plus the bot and the demo's
// console report.
#include <memory>
#include <string>

#include "options.h"
#include "platform/core/engine.h"

namespace volleyra_app {

class GameScene {
 public:
  // Builds every object from assets/; on a data error returns null and explains in `error`.
  static std::unique_ptr<GameScene> Build(platform::Engine& engine, const Options& options, std::string& error);
  ~GameScene();

  // Called before every frame (the bot aims here).
  void BeforeFrame();
  // The headless demo ends when the fight is decided.
  bool finished() const;
  bool won() const;
  bool lost() const;
  int turnsEnded() const;

  // What the fight came to, for the balance tool.
  struct Report {
    const char* outcome = "undecided";  // "won", "lost" or "undecided"
    int level = 0;
    int turns = 0;
    double gameSeconds = 0;
    int monsterHealth = 0;
    int balls = 0;
    int bricksByBall = 0, bricksByLaser = 0, bricksByBomb = 0;
    int pickups = 0;
    int continues = 0, speedUps = 0;  // paid by a bot told to use its items
  };
  Report report() const;
  void PrintSummary() const;

  struct State;

 private:
  explicit GameScene(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace volleyra_app
