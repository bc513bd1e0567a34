#pragma once
// What the game may ask of the device it runs on: quitting, opening links, where its files live,
// the user's language.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/system_language.h"

namespace platform {

class Application {
 public:
  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool IsQuitRequested();
  static void ResetQuitRequest();

  // Opens an https://, http:// or market:// link in the desktop's handler (xdg-open); market://
  // store links become the store's web page. Anything else is refused and returns false.
  static bool OpenURL(std::string_view url);
  // The same, and `onExit(opened)` once the handler has ended: true when it took the link, false
  // when it could not start or failed (no browser). The handler's own output never reaches the
  // game's console. `onExit` runs inside a later ReapFinishedChildren call, or at once when the
  // link is refused or a replaced launcher answers.
  static bool OpenURL(std::string_view url, std::function<void(bool opened)> onExit);
  // Collects the link handlers that have ended, without waiting; true while some still run.
  static bool ReapFinishedChildren();
  // The argument vector OpenURL would start, or nullopt when the link is refused. The link is one
  // argument; no shell ever sees it.
  static std::optional<std::vector<std::string>> BuildOpenUrlCommand(std::string_view url);
  // Replaces the process launcher (tests record the argument vector instead of starting a program).
  // Pass an empty function to restore the real one.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  static void SetUrlLauncher(Launcher launcher);

  // Whether the game with this store package is installed here: on a desktop, a desktop entry
  // named after the package ("<package>.desktop") in one of the XDG application folders. Anything
  // that is not a package name is never installed.
  static bool IsAppInstalled(std::string_view package);

  // The data folder: the current engine's EngineConfig::dataDir when set, else the one set with
  // SetPersistentDataPath (the --data-dir option), else $XDG_DATA_HOME/volleyra, else
  // ~/.local/share/volleyra. Not created by reading it.
  static std::string persistentDataPath();
  static void SetPersistentDataPath(std::string path);  // empty restores the default
  // Creates the data folder (and its parents) when missing; false if that failed.
  static bool EnsurePersistentDataPath();

  // From the locale environment, unless overridden (tests, a --lang option).
  static SystemLanguage systemLanguage();
  static void SetSystemLanguageOverride(std::optional<SystemLanguage> language);
};

}  // namespace platform
