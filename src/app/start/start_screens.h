#pragma once
// Screens the game can open at start (--screen NAME), each over the state a player would have
// there: for pictures and for designers. Each screen adds one entry to the table.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace Corvane::Volleyra {
class UIManager;
}

namespace volleyra_app {

struct StartScreenContext {
  platform::Engine& engine;
  Corvane::Volleyra::UIManager& ui;
  std::function<void(int)> startStoryLevel;  // straight into a story level
  // Steps frames until `done` holds or `seconds` of game time pass.
  std::function<bool(const std::function<bool()>& done, float seconds)> runUntil;
};

struct StartScreen {
  const char* name;
  void (*open)(StartScreenContext& context);
};

const std::vector<StartScreen>& StartScreens();
const StartScreen* FindStartScreen(const std::string& name);
// "map, story, ..." for messages.
std::string StartScreenNames();

}  // namespace volleyra_app
