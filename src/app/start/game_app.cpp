#include "game_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "game_scene.h"
#include "screens_scene.h"
#include "screenshot_stage.h"
#include "startup_phases.h"
#include "volleyra_version.h"
#include "platform/audio/audio_device.h"
#include "platform/core/background_work.h"
#include "platform/core/engine.h"
#include "platform/data/assets.h"
#include "platform/data/data_file.h"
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
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
#endif
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Build(const Options& options, std::string& error) {
  std::unique_ptr<GameSession> s(new GameSession());
  s->options_ = options;
  platform::EngineConfig config;
  config.headless = options.headless || (!HasDisplay() && options.screenshot.empty());
  config.gameWorkOnly = config.headless;
  config.seed = options.seed.value_or(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu));
  if (!options.assetsDir.empty()) platform::Assets::SetDirectory(options.assetsDir);
  if (!options.dataDir.empty()) platform::Application::SetPersistentDataPath(options.dataDir);
  config.dataDir = platform::Application::persistentDataPath();
  platform::Application::EnsurePersistentDataPath();
  platform::Debug::SetLevel(options.logLevel);
  platform::LogFile::Install(config.dataDir);
  platform::Debug::Log(VOLLEYRA_VERSION_LINE);  // each run's lines start with what wrote them
  // Earlier builds kept a list of designer files that passed their checks here; every start
  // checks them now. unlink removes a link itself, never what it points to.
  ::unlink((config.dataDir + "/designer-checks.txt").c_str());
  StartupPhases::Mark("log");

  s->engine_ = std::make_unique<platform::Engine>(config);
  platform::Random::InitState(config.seed);
  StartupPhases::Mark("engine");
  s->game_ = GameScene::Build(*s->engine_, options, error);
  if (!s->game_) {
    // The caller prints the refusal once on the console; the log file keeps it too.
    platform::Debug::Log("start-up refused: " + error);
    return nullptr;
  }
  if (auto* store = s->engine_->FindService<platform::PrefsStore>(); store && store->lockedOut())
    std::fprintf(stderr, "volleyra: another copy of the game is using %s; this one plays without saving its progress\n",
                 config.dataDir.c_str());

  if (!options.screenshot.empty()) {
    s->mode_ = Mode::Offscreen;
    // A stage is played before there is anything to draw on, so its minutes of play cost no
    // drawing; the picture is then the frame after it.
    if (!options.stage.empty()) {
      if (!PlayScreenshotStage(*s->engine_, *s->game_, options.stage, error)) {
        error = "stage " + options.stage + ": " + error;
        return nullptr;
      }
      s->frame_ = std::max(0, options.frames - 1);
    }
    if (!s->engine_->Service<platform::Renderer>().CreateOffscreen(&error)) {
      error = "cannot draw offscreen: " + error;
      return nullptr;
    }
  } else if (!config.headless) {
    platform::WindowOptions wo;
    wo.fullscreen = options.fullscreen;
    std::string why;
    s->window_ = platform::Window::Create(*s->engine_, wo, &why);
    if (s->window_) {
      s->mode_ = Mode::Window;
      platform::Window* window = s->window_.get();
      GameSession* self = s.get();
      window->onCloseRequested = [self, window] {
        self->FlushSavedProgress();
        window->Close();
      };
      // The settings panel's fullscreen switch drives the window while it is open.
      Fullscreen() = {[window] { return window->fullscreen(); }, [window] { window->ToggleFullscreen(); }};
    } else {
      std::fprintf(stderr, "volleyra: no window (%s); running headless\n", why.c_str());
    }
  }
  StartupPhases::Mark("screen");
  return s;
}

GameSession::~GameSession() {
  if (window_) Fullscreen() = {};
  window_.reset();  // hands the renderer's GL objects back while the engine still exists
  game_.reset();
  engine_.reset();
}

bool GameSession::Step() {
  switch (mode_) {
    case Mode::Offscreen:
      if (frame_ >= options_.frames) return false;
      game_->BeforeFrame();
      engine_->Frame(kFrameSeconds);
      return ++frame_ < options_.frames;
    case Mode::Headless: {
      // Only --frames cuts a headless fight short; without a bot nobody would ever end it.
      if (NobodyPlays()) return false;
      auto more = [&] {
        return (options_.frames <= 0 || frame_ < options_.frames) && !platform::Application::IsQuitRequested() &&
               !game_->finished();
      };
      if (!more()) return false;
      game_->BeforeFrame();
      engine_->Frame(kFrameSeconds);
      ++frame_;
      return more();
    }
    case Mode::Window:
      // A minimised game is paused: silence it too.
      if (window_->iconified() != muted_) {
        muted_ = window_->iconified();
        engine_->Service<platform::AudioDevice>().SetMuted(muted_);
      }
      game_->BeforeFrame();
      if (!window_->PumpFrame()) return false;
      ++frame_;
      return !(options_.frames > 0 && frame_ >= options_.frames);
  }
  return false;
}

void GameSession::SetHidden(bool hidden) {
  if (window_) window_->SetIconified(hidden);
  muted_ = hidden;
  engine_->Service<platform::AudioDevice>().SetMuted(hidden);
  if (hidden) FlushSavedProgress();
}

int GameSession::Finish() {
  int rc = 0;
  if (mode_ == Mode::Offscreen) {
    auto& renderer = engine_->Service<platform::Renderer>();
    std::string error;
    if (renderer.SaveScreenshot(options_.screenshot, &error)) {
      std::printf("volleyra: wrote %s after %d frames (%s)\n", options_.screenshot.c_str(), options_.frames,
                  renderer.contextKind());
    } else {
      std::fprintf(stderr, "volleyra: %s\n", error.c_str());
      rc = 1;
    }
  } else if (mode_ == Mode::Headless && NobodyPlays()) {
    std::fprintf(stderr, "volleyra: a headless fight without --bot has nobody to play it; add --bot or --frames N\n");
    rc = 2;
  } else if (mode_ == Mode::Headless) {
    game_->PrintSummary();
  }
  if (window_) Fullscreen() = {};
  window_.reset();
  FlushSavedProgress();
  // A run that could not keep the player's progress says so, in its exit code too.
  if (auto* store = engine_->FindService<platform::PrefsStore>(); store && store->lastSaveFailed()) {
    std::fprintf(stderr, "volleyra: progress could not be saved: %s\n", store->lastSaveError().c_str());
    if (rc == 0) rc = 1;
  }
  return rc;
}

void GameSession::FlushSavedProgress() {
  platform::PlayerPrefs::Save();
  if (auto* store = engine_->FindService<platform::PrefsStore>()) store->WaitForWrites();
}

int RunGame(const Options& options) {
  std::string error;
  auto session = GameSession::Build(options, error);
  if (!session) {
    std::fprintf(stderr, "volleyra: %s\n", error.c_str());
    return 1;
  }
  while (session->Step()) {
  }
  StartupPhases::Mark("frames");
  const int rc = session->Finish();
  StartupPhases::Mark("finish");
  // What the run keeps is on disk now: Finish waited for the save, the log writes each line
  // through, and the picture cache's last writes are waited for here. Taking the scene apart object
  // by object would cost the exit milliseconds for memory the system takes back at once.
  platform::BackgroundWork::WaitIdle();
  StartupPhases::Mark("idle");
  StartupPhases::WriteToLog();
  std::fflush(nullptr);
  std::_Exit(rc);
}

}  // namespace volleyra_app
