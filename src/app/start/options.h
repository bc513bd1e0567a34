#pragma once
// Command-line options of the game binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace volleyra_app {

struct Options {
  bool headless = false;
  bool bot = false;
  bool botSkills = false;  // the bot also spends skill items
  bool survival = false;
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  bool sandboxStore = false;  // purchases complete without payment (for trying the flow)
  std::optional<uint32_t> seed;
  int frames = -1;  // -1: until the player quits (headless: a demo length)
  int level = 0;    // 0: start at the title card
  std::string screenshot;
  std::string dataDir;
  std::string screen;  // a screen to open at start (start_screens.h)
  std::string stage;   // with --screenshot: a scene played into first (screenshot_stage.h)
  std::string lang;    // "en" or "vi"; empty: the system's language
  std::string assetsDir;  // "": the build's assets folder
  // The bot's player (--bot=rule|search) and its aim error in degrees (--aim-error).
  std::string botKind = "rule";
  float aimError = 0;
  // Designer data from another folder (the balance tool's overrides); empty: assets/config.
  std::string configDir;
  std::string promoUrl;  // the cross-promotion list's address instead of the designer's
  // The least level the log writes (--log-level, else VOLLEYRA_LOG_LEVEL).
  platform::LogLevel logLevel = platform::LogLevel::Normal;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// Options that parse but cannot be honoured (a level the story lacks, a picture that cannot be
// written, an assets folder without the game's files, modes that exclude each other): false and a
// clear `error`, before anything runs.
bool RefuseUnusableOptions(const Options& options, std::string& error);

}  // namespace volleyra_app
