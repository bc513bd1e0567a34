#pragma once
// The running game: the engine, the scene and the way it is shown (a window, headless, or offscreen
// for a screenshot). The desktop loops Step(); the browser calls it from its frame callback.
#include <memory>
#include <string>

#include "options.h"

namespace platform {
class Engine;
class Window;
}  // namespace platform

namespace volleyra_app {

class GameScene;

class GameSession {
 public:
  // Builds everything these options ask for; null with the reason in `error` when the data or the
  // drawing surface cannot be had.
  static std::unique_ptr<GameSession> Build(const Options& options, std::string& error);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // One frame. False once the session should end (the player quit, the frames ran out, the
  // headless fight was decided).
  bool Step();
  // Saves, and writes what the run was asked for (a screenshot, the demo's summary). The exit code.
  int Finish();
  // A hidden browser tab or a page being left: paused, silent, and the save written out now.
  void SetHidden(bool hidden);

  platform::Engine& engine() { return *engine_; }
  const GameScene& scene() const { return *game_; }
  long long frames() const { return frame_; }

 private:
  enum class Mode { Window, Headless, Offscreen };
  GameSession() = default;
  void FlushSavedProgress();
  bool NobodyPlays() const { return mode_ == Mode::Headless && options_.frames <= 0 && !options_.bot; }

  Options options_;
  Mode mode_ = Mode::Headless;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<GameScene> game_;
  std::unique_ptr<platform::Window> window_;
  long long frame_ = 0;
  bool muted_ = false;
};

// Builds a session and steps it until it ends, then ends the process with its exit code (without
// taking the scene apart). Returns only when the session could not be built.
int RunGame(const Options& options);

}  // namespace volleyra_app
