/*
 * Answers the game's requests to the desktop or browser from a few process-wide variables, which
 * no lock guards, so callers must keep to one thread. A link is first turned into an argument
 * vector or refused, then goes to a replaced launcher, a browser tab or a child process. Children
 * wait in a list until ReapFinishedChildren collects them and runs their callbacks, so it must be
 * called regularly. For the language, an override wins over the environment.
 */
#include "platform/device/application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/atomic_file.h"

// POSIX leaves this declaration to the program; it is passed on so that the handler gets the
// game's environment.
extern char** environ;

namespace platform {
namespace {

bool g_quitRequested = false;
std::string g_dataPathOverride;
std::optional<SystemLanguage> g_languageOverride;
Application::Launcher g_launcher;
// A handler that was started and not yet waited for. Until waitpid collects it, the system does
// not give its pid to another process.
struct Child {
  pid_t pid;
  std::function<void(bool)> onExit;
};
std::vector<Child> g_children;

// An unset variable and an empty one look the same to the caller.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Raw spaces, control characters and DEL never belong in a link; refusing them keeps a crafted
// string from being read as anything but one URL by the handler.
bool HasForbiddenBytes(std::string_view s) {
  // Unsigned matters: as signed values, the bytes of UTF-8 letters would be negative and count as
  // control characters.
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

// No slash passes, so IsAppInstalled can put the name into a file path and stay in that folder; no
// "&" or "?" passes either, so it stays one value in a store link.
bool IsPackageName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
      return false;
  return true;
}

// market://details?id=PKG[&...] -> the store's web page for PKG; market://search?q=... likewise.
std::optional<std::string> MarketToWeb(std::string_view rest) {
  constexpr std::string_view kDetails = "details?id=";
  constexpr std::string_view kSearch = "search?q=";
  if (rest.substr(0, kDetails.size()) == kDetails) {
    std::string_view pkg = rest.substr(kDetails.size());
    // Further parameters are dropped: "details?id=com.a.b&hl=en" keeps "com.a.b". Without an "&"
    // the whole rest is the name.
    pkg = pkg.substr(0, pkg.find('&'));
    if (!IsPackageName(pkg)) return std::nullopt;
    return "https://play.google.com/store/apps/details?id=" + std::string(pkg);
  }
  // The query is passed on as written; an empty one is refused.
  if (rest.substr(0, kSearch.size()) == kSearch && rest.size() > kSearch.size())
    return "https://play.google.com/store/search?q=" + std::string(rest.substr(kSearch.size()));
  return std::nullopt;
}

#ifndef __EMSCRIPTEN__  // the browser opens links in a tab
bool SpawnDetached(const std::vector<std::string>& args, std::function<void(bool)> onExit) {
  // Clears out handlers that have already ended, so their callbacks may run inside this call.
  Application::ReapFinishedChildren();
  std::vector<char*> argv;
  // The pointers lead into `args`, which must stay unchanged until the spawn returns. The cast
  // only suits the C signature, and the list must end with a null pointer.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The browser's own messages are not the game's: they go nowhere.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Looks the program up in PATH and returns the error number itself instead of setting errno.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Debug::LogError(std::string("Could not start ") + args[0] + ": errno " + std::to_string(rc));
    return false;
  }
  // Not waited for here (the main thread never blocks); collected on a later call.
  g_children.push_back({pid, std::move(onExit)});
  return true;
}
#endif

}  // namespace

void Application::Quit() { g_quitRequested = true; }
bool Application::IsQuitRequested() { return g_quitRequested; }
void Application::ResetQuitRequest() { g_quitRequested = false; }

std::optional<std::vector<std::string>> Application::BuildOpenUrlCommand(std::string_view url) {
  if (HasForbiddenBytes(url)) return std::nullopt;
  std::string target;
  if (StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://")) {
    const std::string_view rest = url.substr(url.find("://") + 3);
    if (rest.empty() || rest.front() == '/') return std::nullopt;  // no host
    target = std::string(url);
  } else if (StartsWithNoCase(url, "market://")) {
    auto web = MarketToWeb(url.substr(9));
    if (!web) return std::nullopt;
    target = *web;
  } else {
    return std::nullopt;
  }
  return std::vector<std::string>{"xdg-open", target};
}

void Application::SetUrlLauncher(Launcher launcher) { g_launcher = std::move(launcher); }

bool Application::OpenURL(std::string_view url) { return OpenURL(url, nullptr); }

// `onExit` is called once on each path: at once for a refusal, a replaced launcher, a browser tab
// or a failed start, and later from ReapFinishedChildren for a running handler.
bool Application::OpenURL(std::string_view url, std::function<void(bool opened)> onExit) {
  auto argv = BuildOpenUrlCommand(url);
  if (!argv) {
    Debug::LogError("OpenURL refused a link that is not http, https or market: " + std::string(url));
    if (onExit) onExit(false);
    return false;
  }
  bool started = false;
  if (g_launcher) {
    started = g_launcher(*argv);
  } else {
#ifdef __EMSCRIPTEN__
    // A new tab, cut off from the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, argv->back().c_str());
    started = true;
#else
    // `onExit` is copied, not moved: when the start fails, control goes on to the call below,
    // which still needs it.
    if (SpawnDetached(*argv, onExit)) return true;  // the outcome comes when the handler ends
#endif
  }
  if (onExit) onExit(started);
  return started;
}

bool Application::ReapFinishedChildren() {
#ifndef __EMSCRIPTEN__
  for (size_t i = 0; i < g_children.size();) {
    int status = 0;
    // 0 means still running. A negative result means there is nothing to wait for; the entry is
    // then dropped and reported as not opened.
    const pid_t r = waitpid(g_children[i].pid, &status, WNOHANG);
    if (r == 0) {
      ++i;
      continue;
    }
    // The entry leaves the list before its callback runs, because the callback may open another
    // link and change the list. The last entry fills the gap and `i` stays put, so that one is
    // tested next: with A, B, C and A ended, C moves to slot 0.
    auto onExit = std::move(g_children[i].onExit);
    g_children[i] = std::move(g_children.back());
    g_children.pop_back();
    if (onExit) onExit(r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
#endif
  return !g_children.empty();
}

std::string Application::persistentDataPath() {
  if (const Engine* engine = Engine::CurrentOrNull(); engine && !engine->config().dataDir.empty())
    return engine->config().dataDir;
  if (!g_dataPathOverride.empty()) return g_dataPathOverride;
  // The XDG rules ignore relative values.
  const std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/volleyra";
  const std::string home = Env("HOME");
  if (!home.empty()) return home + "/.local/share/volleyra";
  // With no usable variable the folder is relative to the working directory.
  return "volleyra-data";
}

// Trailing slashes are cut, "/tmp/data//" to "/tmp/data", but a lone "/" is kept.
void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  g_dataPathOverride = std::move(path);
}

bool Application::EnsurePersistentDataPath() { return MakeDirectories(persistentDataPath()); }

SystemLanguage Application::systemLanguage() {
  if (g_languageOverride) return *g_languageOverride;
  return LanguageFromLocale(Env("LANGUAGE"), Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"));
}

void Application::SetSystemLanguageOverride(std::optional<SystemLanguage> language) {
  g_languageOverride = language;
}

bool Application::IsAppInstalled(std::string_view package) {
  if (!IsPackageName(package)) return false;
  // $XDG_DATA_HOME (or ~/.local/share) first, then every folder of $XDG_DATA_DIRS.
  std::vector<std::string> roots;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome && *dataHome) roots.emplace_back(dataHome);
  else if (home && *home) roots.push_back(std::string(home) + "/.local/share");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  // Splits at colons and skips empty parts: "/a::/b" gives "/a" and "/b". After the last part `at`
  // is one past the size, which ends the loop.
  for (size_t at = 0; at <= list.size();) {
    size_t end = list.find(':', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) roots.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  for (const std::string& root : roots) {
    std::error_code ec;
    // With `ec` a folder that cannot be read counts as not having the entry, instead of throwing.
    if (std::filesystem::is_regular_file(root + "/applications/" + std::string(package) + ".desktop", ec)) return true;
  }
  return false;
}

}  // namespace platform
