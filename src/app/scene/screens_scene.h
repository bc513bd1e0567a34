#pragma once
// The game's 2D screens: one canvas holding the title card, the HUD, the pause, game-over and win
// panels, the level map, the story board and the toast, with the screen controller that drives
// them and the texts that label them. Each screen is built by its own function (screen_*.cpp).
#include <functional>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/UIManager.h"
#include "screens/UIText.h"
#include "story_data.h"

class REScrollView;
namespace volleyra_app {
class HiddenUnderPanels;
}

namespace volleyra_app {

// What tests and the start screens reach directly.
struct ScreensScene {
  platform::Ref<Corvane::Volleyra::UIManager> ui;
  platform::Ref<UIText> texts;
  platform::Ref<platform::GameObject> canvas;
  // Title card.
  platform::Ref<platform::Button> story, survival, survivalLocked;
  platform::Ref<platform::Button> addGold;  // opens the free-coins panel
  // HUD.
  platform::Ref<platform::Button> pause, speedUp;
  platform::Ref<HiddenUnderPanels> turnLane;  // the turn banner's lane, hidden under panels
  // Pause panel; other screens put their way in under `pauseExtras`.
  platform::Ref<platform::Button> resume, pauseMenu;
  platform::Ref<platform::GameObject> pauseExtras;
  // Game over and win.
  platform::Ref<platform::Button> continueButton, replay, overMenu, next, winMenu;
  // The settings panel and its ways in (title card, pause panel).
  platform::Ref<platform::GameObject> settings;
  platform::Ref<platform::Button> titleSettings, pauseSettings;
  platform::Ref<platform::Button> languageEnglish, languageVietnamese, fullscreen;
  platform::Ref<platform::Slider> musicVolume, effectsVolume;
  platform::Ref<platform::Button> mute;
  // Cross-promotion list.
  platform::Ref<REScrollView> promoList;
  platform::Ref<platform::Button> promoClose;
  // Map and story.
  platform::Ref<platform::Button> mapClose, storyNext, storyPrev, storySkip, storyClose;
};

// Shared while the screens are built.
struct ScreenBuild {
  const StoryData* story = nullptr;
  platform::GameObject* canvas = nullptr;
  Corvane::Volleyra::UIManager* ui = nullptr;
  UIText* texts = nullptr;
  ScreensScene* out = nullptr;
};

// --- one function per screen, in drawing order (later ones lie on top) ---
void BuildHud(ScreenBuild& b);
void BuildTitleCard(ScreenBuild& b);
void BuildLevelMap(ScreenBuild& b);
void BuildStoryBoard(ScreenBuild& b);
void BuildGameOver(ScreenBuild& b);
void BuildWin(ScreenBuild& b);
void BuildPause(ScreenBuild& b);
// Other screens add their builder here.
void BuildSkillBar(ScreenBuild& b);  // into the HUD
void BuildShop(ScreenBuild& b);      // also puts its buttons on the title card, game-over and pause panels
void BuildTutorial(ScreenBuild& b);  // the hand's overlay, over every screen
void BuildReward(ScreenBuild& b);
void BuildRateUs(ScreenBuild& b);
void BuildPromo(ScreenBuild& b);
void BuildSettings(ScreenBuild& b);  // with its buttons on the title card and the pause panel
void BuildToast(ScreenBuild& b);

ScreensScene BuildScreens(const StoryData& story);

// The window's fullscreen switch, set by the app when a window opens; empty when there is none.
struct DisplaySwitch {
  std::function<bool()> isFullscreen;
  std::function<void()> toggle;
};
DisplaySwitch& Fullscreen();

}  // namespace volleyra_app
