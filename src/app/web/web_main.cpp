// The page's entry point. The address's query string stands in for the command line
// (?bot&level=1 is `--bot --level 1`); the browser's frame callback steps the session, and the
// page (shell.html) reports hidden tabs, the page being left and the browser's back button.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "board/Player.h"
#include "board/Utils.h"
#include "game_app.h"
#include "game_scene.h"
#include "platform/audio/gesture_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "web_query.h"

namespace {

std::unique_ptr<volleyra_app::GameSession> g_session;
bool g_freeCoins = false;  // the test store's page: the browser test may add coins
int g_exitCode = -1;

void ShowError(const std::string& text) {
  std::fprintf(stderr, "volleyra: %s\n", text.c_str());
  EM_ASM({ if (Module.volleyraFailed) Module.volleyraFailed(UTF8ToString($0)); }, text.c_str());
}

void Frame() {
  if (!g_session) return;
  if (g_session->Step()) return;
  emscripten_cancel_main_loop();
  g_exitCode = g_session->Finish();
  EM_ASM({ if (Module.volleyraEnded) Module.volleyraEnded($0); }, g_exitCode);
}

}  // namespace

// What the page and its test read and say.
extern "C" {
EMSCRIPTEN_KEEPALIVE void volleyra_set_hidden(int hidden) {
  if (g_session) g_session->SetHidden(hidden != 0);
}
// The browser's back button: the game's back key, pressed and let go.
EMSCRIPTEN_KEEPALIVE void volleyra_press_back() {
  if (!g_session) return;
  auto& input = g_session->engine().Service<platform::InputSystem>();
  input.FeedKey(platform::KeyCode::Escape, true);
  input.FeedKey(platform::KeyCode::Escape, false);
}
// The player's first tap or key: the page may make sound from now on.
EMSCRIPTEN_KEEPALIVE void volleyra_start_audio() {
  if (!g_session) return;
  auto& device = g_session->engine().Service<platform::AudioDevice>();
  if (auto* waiting = dynamic_cast<platform::GestureAudioBackend*>(&device.backend())) waiting->Start();
}
// Frames the game itself has run (none while the tab is hidden).
EMSCRIPTEN_KEEPALIVE int volleyra_frames() {
  return g_session ? static_cast<int>(g_session->engine().time().frameCount) : 0;
}
// The game's clocks: frame time and the physics' fixed-step time, in seconds.
EMSCRIPTEN_KEEPALIVE double volleyra_game_seconds() { return g_session ? g_session->engine().time().unscaledTime : 0; }
EMSCRIPTEN_KEEPALIVE double volleyra_fixed_seconds() { return g_session ? g_session->engine().time().fixedTime : 0; }
// 1 while the launcher waits for an aim.
EMSCRIPTEN_KEEPALIVE int volleyra_aiming() {
  Corvane::Volleyra::Player* player = Corvane::Volleyra::Player::Instantiate.get();
  return g_session && player && player->isSubscribed() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int volleyra_turns_ended() { return g_session ? g_session->scene().turnsEnded() : 0; }
// 1 won, -1 lost, 0 still fighting (or no fight).
EMSCRIPTEN_KEEPALIVE int volleyra_outcome() {
  if (!g_session) return 0;
  return g_session->scene().won() ? 1 : g_session->scene().lost() ? -1 : 0;
}
EMSCRIPTEN_KEEPALIVE int volleyra_coins() { return g_session ? Corvane::Volleyra::Utils::GetCoins() : 0; }
// Coins as a pickup gives them (saved at once); the browser test earns them so in two tabs. Only a
// page opened with the test store (?sandbox-store=1) takes them: elsewhere coins are earned in play.
EMSCRIPTEN_KEEPALIVE void volleyra_add_coins(int coins) {
  if (g_session && g_freeCoins) Corvane::Volleyra::Utils::AddCoins(coins);
}
}

int main() {
  char* query = emscripten_run_script_string("window.location.search");
  volleyra_app::PageOptions page = volleyra_app::OptionsFromQuery(query ? query : "");
  // A typed or shared address with a fault still starts the game; the console names what was left out.
  for (const std::string& line : page.ignored)
    EM_ASM({ console.warn('volleyra: ignored the address option ' + UTF8ToString($0)); }, line.c_str());
  if (page.options.help) {
    const std::string usage = volleyra_app::PageUsageText();
    EM_ASM({ if (Module.volleyraShowHelp) Module.volleyraShowHelp(UTF8ToString($0)); }, usage.c_str());
  }
  g_freeCoins = page.options.sandboxStore;
  page.options.dataDir = "/save";  // IndexedDB (or memory), mounted and loaded by the page before main runs
  std::string error;
  g_session = volleyra_app::GameSession::Build(page.options, error);
  if (!g_session) {
    ShowError(error);
    return 0;
  }
  EM_ASM({ if (Module.volleyraStarted) Module.volleyraStarted(); });
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
#endif
