/*
 * Prepares the platform from the parsed options, builds the game scene and drives it frame by
 * frame until there is an exit code. RunGame picks one of three runners: offscreen for a
 * screenshot, headless, or windowed, which falls back to headless when no window can be made. Each
 * runner calls BeforeFrame ahead of the frame itself, and saved progress is flushed once the
 * runner returns.
 */
#include "game_app.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "game_scene.h"
#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"
#include "platform/data/assets.h"
#include "platform/device/application.h"
#include "platform/device/log_file.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace volleyra_app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

bool HasDisplay() {
  // An unset variable gives null and a blank one gives an empty string; both count as no display.
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

void FlushSavedProgress(platform::Engine& engine) {
  // Save has to come first, so that the wait covers the writes it starts.
  platform::PlayerPrefs::Save();
  if (auto* store = engine.FindService<platform::PrefsStore>()) store->WaitForWrites();
}

int RunOffscreen(platform::Engine& engine, GameScene& game, const Options& o) {
  auto& renderer = engine.Service<platform::Renderer>();
  std::string error;
  if (!renderer.CreateOffscreen(&error)) {
    std::fprintf(stderr, "volleyra: cannot draw offscreen: %s\n", error.c_str());
    return 1;
  }
  // Each frame advances a fixed 1/60 s however long it takes to compute, so 120 frames are two
  // seconds of play.
  for (int i = 0; i < o.frames; ++i) {
    game.BeforeFrame();
    engine.Frame(kFrameSeconds);
  }
  if (!renderer.SaveScreenshot(o.screenshot, &error)) {
    std::fprintf(stderr, "volleyra: %s\n", error.c_str());
    return 1;
  }
  std::printf("volleyra: wrote %s after %d frames (%s)\n", o.screenshot.c_str(), o.frames, renderer.contextKind());
  return 0;
}

int RunHeadless(platform::Engine& engine, GameScene& game, const Options& o) {
  // Only --frames cuts a headless fight short; without a bot nobody would ever end it.
  if (o.frames <= 0 && !o.bot) {
    std::fprintf(stderr, "volleyra: a headless fight without --bot has nobody to play it; add --bot or --frames N\n");
    return 2;
  }
  // The counter is a long long because a run without a budget has no upper bound on its frames.
  for (long long i = 0; (o.frames <= 0 || i < o.frames) && !platform::Application::IsQuitRequested() && !game.finished();
       ++i) {
    game.BeforeFrame();
    engine.Frame(kFrameSeconds);
  }
  game.PrintSummary();
  return 0;
}

int RunWindowed(platform::Engine& engine, GameScene& game, const Options& o) {
  platform::WindowOptions wo;
  wo.fullscreen = o.fullscreen;
  std::string error;
  auto window = platform::Window::Create(engine, wo, &error);
  if (!window) {
    std::fprintf(stderr, "volleyra: no window (%s); running headless\n", error.c_str());
    return RunHeadless(engine, game, o);
  }
  // The handler holds the local window by reference, so it is only valid while this function runs.
  window->onCloseRequested = [&] {
    FlushSavedProgress(engine);
    window->Close();
  };
  int frame = 0;
  bool wasIconified = false;
  for (;;) {
    // A minimised game is paused: silence it too.
    if (window->iconified() != wasIconified) {
      wasIconified = window->iconified();
      engine.Service<platform::AudioDevice>().SetMuted(wasIconified);
    }
    game.BeforeFrame();
    if (!window->PumpFrame()) break;
    // With a budget of 3 the loop ends right after the third pumped frame.
    if (o.frames > 0 && ++frame >= o.frames) break;
  }
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  platform::EngineConfig config;
  // A screenshot is drawn offscreen, so a missing display alone does not force headless mode for
  // it.
  config.headless = options.headless || (!HasDisplay() && options.screenshot.empty());
  config.seed = options.seed.value_or(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
  if (!options.assetsDir.empty()) platform::Assets::SetDirectory(options.assetsDir);
  if (!options.dataDir.empty()) platform::Application::SetPersistentDataPath(options.dataDir);
  // Read back only after the override above, so the log and the engine config use the chosen
  // folder.
  config.dataDir = platform::Application::persistentDataPath();
  platform::Application::EnsurePersistentDataPath();
  platform::LogFile::Install(config.dataDir);

  platform::Engine engine(config);
  // Seeded before Build, so random draws made while building the scene repeat with the seed too.
  platform::Random::InitState(config.seed);

  std::string error;
  auto game = GameScene::Build(engine, options, error);
  if (!game) {
    std::fprintf(stderr, "volleyra: %s\n", error.c_str());
    platform::Debug::LogError(error);
    return 1;
  }

  int rc;
  if (!options.screenshot.empty()) {
    rc = RunOffscreen(engine, *game, options);
  } else if (config.headless) {
    rc = RunHeadless(engine, *game, options);
  } else {
    rc = RunWindowed(engine, *game, options);
  }
  FlushSavedProgress(engine);
  // A run that could not keep the player's progress says so, in its exit code too.
  if (auto* store = engine.FindService<platform::PrefsStore>(); store && store->lastSaveFailed()) {
    std::fprintf(stderr, "volleyra: progress could not be saved: %s\n", store->lastSaveError().c_str());
    // An earlier failure code is kept; only a successful run is turned into a failure.
    if (rc == 0) rc = 1;
  }
  // The scene keeps a plain pointer to the engine, so it goes while the engine still exists.
  game.reset();
  return rc;
}

}  // namespace volleyra_app
