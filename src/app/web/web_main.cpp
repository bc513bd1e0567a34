// The page's entry point. The address's query string stands in for the command line
// (?bot=1&level=1 is `--bot --level 1`); the browser's frame callback steps the session, and the
// page (shell.html) reports hidden tabs and the page being left.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game_app.h"
#include "game_scene.h"
#include "platform/core/engine.h"
#include "web_query.h"

namespace {

std::unique_ptr<volleyra_app::GameSession> g_session;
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
// Frames the game itself has run (none while the tab is hidden).
EMSCRIPTEN_KEEPALIVE int volleyra_frames() {
  return g_session ? static_cast<int>(g_session->engine().time().frameCount) : 0;
}
EMSCRIPTEN_KEEPALIVE int volleyra_turns_ended() { return g_session ? g_session->scene().turnsEnded() : 0; }
// 1 won, -1 lost, 0 still fighting (or no fight).
EMSCRIPTEN_KEEPALIVE int volleyra_outcome() {
  if (!g_session) return 0;
  return g_session->scene().won() ? 1 : g_session->scene().lost() ? -1 : 0;
}
}

int main() {
  char* query = emscripten_run_script_string("window.location.search");
  std::string error;
  auto args = volleyra_app::ArgsFromQuery(query ? query : "", error);
  std::optional<volleyra_app::Options> options;
  if (args) options = volleyra_app::ParseOptions(*args, error);
  if (!options) {
    ShowError(error);
    return 0;
  }
  options->dataDir = "/save";  // IndexedDB, mounted and loaded by the page before main runs
  g_session = volleyra_app::GameSession::Build(*options, error);
  if (!g_session) {
    ShowError(error);
    return 0;
  }
  EM_ASM({ if (Module.volleyraStarted) Module.volleyraStarted(); });
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
#endif
