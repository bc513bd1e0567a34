// The game-over panel: the level (Story) or the score and best score (Survival), continue for
// coins, replay and main menu, with a hint towards the shop.
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

// Builds the panel once, hidden, and hands its parts to three holders: UIManager gets the labels
// for run-time values and the panel's rect, b.texts the captions that depend on the language,
// b.out the three buttons. Clicks go straight to UIManager, so no game rule lives here. Strings
// such as "BEST 0" are only starting values.
void BuildGameOver(ScreenBuild& b) {
  Corvane::Volleyra::UIManager& ui = *b.ui;
  GameObject* over = Modal(b.canvas, "Game Over");
  GameObject* p = Panel(over, "Game Over Panel", {620, 820})->gameObject();
  PanelTitle(p, UiStyle::danger, *b.texts, &Lang::GameOverTitle);

  // Anchored 165 under the panel's top edge, with the score below at 175: the two share one spot,
  // so showing both at once would overprint them.
  ui.gameOverCurentLevel =
      Label(p, "Level: 1", 40, TextAnchor::MiddleCenter, UiStyle::text, {0, -165}, {-40, 56}, {0, 1}, {1, 1});
  Text* score = Label(p, "0", 80, TextAnchor::MiddleCenter, UiStyle::title, {0, -175}, {-40, 100}, {0, 1}, {1, 1});
  score->fontStyle = FontStyle::Bold;
  score->outlineWidth = 2;
  ui.gameOverCurrentScore = score;
  ui.gameOverBestScore =
      Label(p, "BEST 0", 32, TextAnchor::MiddleCenter, UiStyle::gold, {0, -245}, {-40, 44}, {0, 1}, {1, 1});

  Text* hint = Label(p, "", 24, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, 95}, {-80, 90}, {0, 0}, {1, 0});
  b.texts->EndGameHint = hint;

  ButtonParts revive = MakeButton(p, "Respaw", {0, 70}, {400, 110}, UiStyle::positive, 38);
  // The caption moves up 14 to clear the lower part of the button for the price, which sits 26
  // below the centre.
  RectTransform::Of(revive.label->gameObject())->SetAnchoredPosition({0, 14});
  Text* cost = Label(revive.button->gameObject(), "-0 G", 26, TextAnchor::MiddleCenter, UiStyle::gold, {0, -26},
                     {0, -70});
  cost->fontStyle = FontStyle::Bold;
  cost->outlineWidth = 1.5f;
  ui.continueCost = cost;
  b.texts->Respaw = revive.label;
  ButtonParts replay = MakeButton(p, "Replay", {0, -60}, {400, 96}, UiStyle::primary);
  b.texts->Replay = replay.label;
  ButtonParts menu = MakeButton(p, "Main Menu", {0, -176}, {400, 96}, UiStyle::row);
  b.texts->MainMenu = menu.label;
  // The shop's button joins this panel with the shop screen.

  ui.gameOver = RectTransform::Of(over);
  b.out->continueButton = revive.button;
  b.out->replay = replay.button;
  b.out->overMenu = menu.button;
  OnClick(revive.button, ui, [](Corvane::Volleyra::UIManager& u) { u.OnContinueButton(); });
  OnClick(replay.button, ui, [](Corvane::Volleyra::UIManager& u) { u.OnReplayButton(); });
  OnClick(menu.button, ui, [](Corvane::Volleyra::UIManager& u) { u.OnMainMenuButton(); });
  // Hidden only once everything is wired.
  over->SetActive(false);
}

}  // namespace volleyra_app
