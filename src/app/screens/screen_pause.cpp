// The pause panel: the fight stands still behind it; continue or go back to the title card.
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

void BuildPause(ScreenBuild& b) {
  Corvane::Volleyra::UIManager& ui = *b.ui;
  GameObject* pause = Modal(b.canvas, "Pause");
  GameObject* p = Panel(pause, "Pause Panel", {600, 700})->gameObject();
  PanelTitle(p, UiStyle::title, *b.texts, &Lang::Pause);

  ButtonParts resume = MakeButton(p, "Continue", {0, 150}, {400, 106}, UiStyle::positive, 40);
  b.texts->PauseContinue = resume.label;
  ButtonParts menu = MakeButton(p, "Main Menu", {0, 24}, {400, 96}, UiStyle::row);
  b.texts->PauseMainmenu = menu.label;
  // The settings panel's way in sits here, the shop's button under it.
  RectTransform* extras = Box("Pause Extras", p, {0, -98}, {400, 96});
  b.out->pauseExtras = extras->gameObject();

  ui.pausePanel = RectTransform::Of(pause);
  b.out->resume = resume.button;
  b.out->pauseMenu = menu.button;
  OnClick(resume.button, ui, [](Corvane::Volleyra::UIManager& u) { u.DisplayPauseGame(false); });
  OnClick(menu.button, ui, [](Corvane::Volleyra::UIManager& u) { u.OnMainMenuButton(); });
  pause->SetActive(false);
}

}  // namespace volleyra_app
