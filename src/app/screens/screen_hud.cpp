// The HUD over a fight: pause button, level or score, coins, the monster's health bar, the
// speed-up button and the turn banner that slides through at every turn start.
#include "app/scene/HiddenUnderPanels.h"
#include "app/scene/KeepsBannerStrip.h"
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

namespace {
// Two bars on a round button.
void PauseGlyph(GameObject* parent) {
  Fill(parent, "Bar L", {-9, 0}, {10, 34}, UiStyle::text, 3);
  Fill(parent, "Bar R", {9, 0}, {10, 34}, UiStyle::text, 3);
}
// Fast forward.
void FastGlyph(GameObject* parent, Vector2 at) {
  Text* t = Label(parent, "»", 44, TextAnchor::MiddleCenter, UiStyle::text, at, {40, 60}, {0.5f, 0.5f}, {0.5f, 0.5f});
  t->fontStyle = FontStyle::Bold;
}
}  // namespace

void BuildHud(ScreenBuild& b) {
  Corvane::Volleyra::UIManager& ui = *b.ui;
  RectTransform* hud = FullScreen("HUD", b.canvas);
  GameObject* h = hud->gameObject();
  ui.hud = hud;
  // The skill bar along the bottom stays above the banner's strip while a panel shows the banner.
  h->AddComponent<KeepsBannerStrip>()->target = hud;

  // Top strip: a soft shade so the labels read over any sky.
  Image* shade = Rect("Top Shade", h, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120})->gameObject()->AddComponent<Image>();
  shade->color = {0, 0, 0, 0.28f};
  shade->raycastTarget = false;

  ButtonParts pause = RoundButton(h, "Pause", {0, 1}, {62, -60});
  PauseGlyph(pause.button->gameObject());
  b.out->pause = pause.button;

  // The strip is shared by the pause button, this label, the health bar and the coins: each keeps
  // to its own stretch and shrinks its text rather than run into the next.
  Text* level = Label(h, "Level: 1", 30, TextAnchor::MiddleLeft, UiStyle::text, {186, -60}, {152, 48}, {0, 1}, {0, 1});
  level->fontStyle = FontStyle::Bold;
  level->resizeTextForBestFit = true;
  level->resizeTextMinSize = 18;
  level->resizeTextMaxSize = 30;
  level->outlineWidth = 1.5f;
  ui.budCurrentLevel = level;

  // Coins: a gold disc and the balance.
  RectTransform* coins = Rect("Coins", h, {1, 1}, {1, 1}, {1, 0.5f}, {-24, -60}, {210, 56});
  Image* pill = coins->gameObject()->AddComponent<Image>();
  pill->color = {0.10f, 0.12f, 0.18f, 0.85f};
  pill->cornerRadius = 28;
  pill->raycastTarget = false;
  Image* coin = Fill(coins->gameObject(), "Coin", {-75, 0}, {38, 38}, UiStyle::gold, 19);
  coin->borderWidth = 4;
  coin->borderColor = {0.85f, 0.58f, 0.12f, 1};
  // The balance keeps right of the coin and shrinks as it grows, up to the coin ceiling.
  Text* balance = Label(coins->gameObject(), "0 G", 30, TextAnchor::MiddleRight, UiStyle::gold, {20, 0}, {-72, 0});
  balance->fontStyle = FontStyle::Bold;
  balance->resizeTextForBestFit = true;
  balance->horizontalOverflow = Text::HorizontalWrapMode::Overflow;  // one line, shrunk to fit
  balance->resizeTextMinSize = 14;
  balance->resizeTextMaxSize = 30;
  ui.hudCoin = balance;

  // The monster's health in the strip's middle, clear of the battle.
  RectTransform* bar = Rect("Enemy Health", h, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {14, -60}, {204, 28});
  auto* health = bar->gameObject()->AddComponent<Slider>();
  health->cornerRadius = 13;
  health->interactable = false;
  health->fillColor = UiStyle::danger;
  health->color = {0.05f, 0.05f, 0.08f, 0.85f};
  ui.EnermyHealthSlider = health;
  Text* healthText = Label(bar->gameObject(), "0/0", 20, TextAnchor::MiddleCenter, UiStyle::text, {0, 0}, {-12, 0});
  healthText->fontStyle = FontStyle::Bold;
  healthText->outlineWidth = 2;
  // A long name with a large number shrinks to stay on the bar.
  healthText->resizeTextForBestFit = true;
  healthText->resizeTextMinSize = 11;
  healthText->resizeTextMaxSize = 20;
  ui.EnermyHealthText = healthText;

  // Survival's score panel: turns survived and the best run.
  RectTransform* scorePanel = Rect("Score Panel", h, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -16}, {220, 100});
  GameObject* sp = scorePanel->gameObject();
  Text* turns = Label(sp, "", 22, TextAnchor::UpperCenter, UiStyle::mutedText, {0, -4}, {0, 30}, {0, 1}, {1, 1});
  b.texts->extras.push_back({turns, &Lang::Turns});
  Text* score = Label(sp, "0", 48, TextAnchor::MiddleCenter, UiStyle::title, {0, 2}, {0, -52});
  score->fontStyle = FontStyle::Bold;
  // Long runs shrink to stay in the panel.
  score->resizeTextForBestFit = true;
  score->resizeTextMinSize = 20;
  score->resizeTextMaxSize = 48;
  score->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  score->outlineWidth = 2;
  ui.hudCurrentScore = score;
  RectTransform* bestRow = Rect("Best", sp, {0, 0}, {1, 0}, {0.5f, 1}, {0, 4}, {0, 30});
  Text* bestCaption = Label(bestRow->gameObject(), "", 22, TextAnchor::MiddleRight, UiStyle::mutedText, {-62, 0},
                            {-124, 0});
  b.texts->extras.push_back({bestCaption, &Lang::Best});
  Text* best = Label(bestRow->gameObject(), "0", 24, TextAnchor::MiddleLeft, UiStyle::gold, {56, 0}, {-112, 0});
  best->fontStyle = FontStyle::Bold;
  best->resizeTextForBestFit = true;
  best->resizeTextMinSize = 12;
  best->resizeTextMaxSize = 24;
  best->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  ui.hudBestScore = best;
  ui.hudScorePanel = sp;
  sp->SetActive(false);

  // Speed-up: bottom right of the battle band, shown while a volley flies.
  ButtonParts fast = MakeButton(h, "Speed Up", {0, 0}, {190, 64}, UiStyle::secondary, 24);
  RectTransform* fr = RectTransform::Of(fast.button->gameObject());
  fr->SetAnchors({1, 1}, {1, 1});
  fr->SetAnchoredPosition({-113, -374});
  fast.image->cornerRadius = 32;
  RectTransform* caption = RectTransform::Of(fast.label->gameObject());
  caption->SetAnchoredPosition({18, 0});
  caption->SetSizeDelta({-40, 0});
  b.texts->extras.push_back({fast.label, &Lang::SpeedUp});
  FastGlyph(fast.button->gameObject(), {-66, 2});
  ui.SpeedUpBtn = fast.button->gameObject();
  b.out->speedUp = fast.button;
  fast.button->gameObject()->SetActive(false);

  // The turn banner rides a lane across the middle of the board, off screen between turns.
  RectTransform* lane = Rect("Turn Lane", h, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {720, 120});
  RectTransform* turn = Box("Turn", lane->gameObject(), {-800, 0}, {560, 104});
  Image* ribbon = turn->gameObject()->AddComponent<Image>();
  ribbon->color = {0.10f, 0.12f, 0.20f, 0.92f};
  ribbon->cornerRadius = 52;
  ribbon->borderWidth = 4;
  ribbon->borderColor = UiStyle::title;
  ribbon->raycastTarget = false;
  Text* turnText = Label(turn->gameObject(), "", 52, TextAnchor::MiddleCenter, UiStyle::title);
  turnText->fontStyle = FontStyle::Bold;
  turnText->outlineWidth = 2;
  b.texts->extras.push_back({turnText, &Lang::YourTurn});
  ui.Turn = turn->gameObject();
  auto* laneGroup = lane->gameObject()->AddComponent<CanvasGroup>();
  laneGroup->blocksRaycasts = false;
  auto* hideLane = lane->gameObject()->AddComponent<HiddenUnderPanels>();
  hideLane->layer = laneGroup;
  b.out->turnLane = hideLane;  // the panels that cover it join once they are built

  OnClick(pause.button, ui, [](Corvane::Volleyra::UIManager& u) { u.DisplayPauseGame(true); });
  OnClick(fast.button, ui, [](Corvane::Volleyra::UIManager& u) { u.SpeedUp(); });
}

}  // namespace volleyra_app
