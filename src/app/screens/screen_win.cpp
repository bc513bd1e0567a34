// The level-won panel: the cleared level, on to the map, or back to the title card.
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

// Offsets on the card count from its centre with y up, so the stars, centred at 282 and 300,
// straddle the top edge of the 600-unit card.
void BuildWin(ScreenBuild& b) {
  Corvane::Volleyra::UIManager& ui = *b.ui;
  GameObject* win = Modal(b.canvas, "Win");
  GameObject* p = Panel(win, "Win Panel", {620, 600})->gameObject();
  // A sunburst of three stars over the title.
  for (int i = -1; i <= 1; ++i) {
    float size = i == 0 ? 90.0f : 66.0f;
    Image* star = Fill(p, "Star", {i * 110.0f, 300.0f - (i == 0 ? 0 : 18)}, {size, size}, UiStyle::gold, size * 0.5f);
    star->borderWidth = 6;
    star->borderColor = {0.95f, 0.55f, 0.10f, 1};
  }
  PanelTitle(p, UiStyle::positive, *b.texts, &Lang::WinTitle);
  // The anchors span the card's top edge, so the width is relative to it: 620 - 40 = 580 units.
  ui.winCurentLevel = Label(p, "Level: 1", 40, TextAnchor::MiddleCenter, UiStyle::text, {0, -180}, {-40, 56}, {0, 1}, {1, 1});

  ButtonParts next = MakeButton(p, "Continue", {0, -40}, {400, 106}, UiStyle::primary, 40);
  b.texts->WinContinue = next.label;
  ButtonParts menu = MakeButton(p, "Main Menu", {0, -170}, {400, 96}, UiStyle::row);
  b.texts->WinMainMenu = menu.label;

  ui.win = RectTransform::Of(win);
  b.out->next = next.button;
  b.out->winMenu = menu.button;
  // Both handlers use the overload that ignores a press once the controller is gone.
  OnClick(next.button, ui, [](Corvane::Volleyra::UIManager& u) { u.NextLv(); });
  OnClick(menu.button, ui, [](Corvane::Volleyra::UIManager& u) { u.OnMainMenuButton(); });
  // Hidden last, when the tree is complete and wired; ui.win keeps the handle to it.
  win->SetActive(false);
}

}  // namespace volleyra_app
