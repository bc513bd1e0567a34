#pragma once
// The few 2D screens the game needs to be played from start to end until the full screen flow
// arrives: a title card (Story, Survival), the HUD (level, score, coins, enemy health), the
// game-over panel (continue, replay, main menu) and the win panel (next level, main menu). Buttons
// raise the screen controller's events, which the board controller listens to.
#include <functional>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/UIManager.h"

namespace volleyra_app {

struct ScreensScene {
  platform::Ref<Corvane::Volleyra::UIManager> ui;
  platform::Ref<platform::Button> story, survival, continueButton, replay, overMenu, next, winMenu;
  platform::Ref<platform::Text> titleLevel, bestScore, hudLevel, overLevel, winLevel, continueLabel;
  platform::Ref<platform::Slider> enemyHealth;
};

// What the app does for the buttons that lead into a fight.
struct ScreenActions {
  std::function<void()> story;
  std::function<void()> survival;
  std::function<void()> next;
};

ScreensScene BuildScreens(const ScreenActions& actions);

}  // namespace volleyra_app
