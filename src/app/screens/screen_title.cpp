// The title card: the game's name over the battle scene and the mode buttons (Story, Survival,
// or Survival locked with its padlock), with a badge once every level is cleared.
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

void BuildTitleCard(ScreenBuild& b) {
  Corvane::Volleyra::UIManager& ui = *b.ui;
  RectTransform* card = FullScreen("Title Card", b.canvas);
  GameObject* c = card->gameObject();
  Image* veil = c->AddComponent<Image>();
  veil->color = {0.02f, 0.03f, 0.06f, 0.35f};
  ui.titlecard = card;

  // The name, large, over the battle band.
  Text* name = Label(c, "Volleyra", 112, TextAnchor::MiddleCenter, UiStyle::title, {0, -250}, {0, 150}, {0, 1}, {1, 1});
  name->fontStyle = FontStyle::Bold;
  name->outlineWidth = 5;
  name->outlineColor = {0.35f, 0.12f, 0.02f, 0.9f};
  Image* pill = Rect("Tagline", c, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -352}, {660, 56})->gameObject()->AddComponent<Image>();
  pill->color = {0, 0, 0, 0.45f};
  pill->cornerRadius = 28;
  pill->raycastTarget = false;
  Text* tagline = Label(pill->gameObject(), "", 27, TextAnchor::MiddleCenter, UiStyle::text);
  tagline->outlineWidth = 1.5f;
  b.texts->extras.push_back({tagline, &Lang::TitleHint});

  // A row of bright bricks along the board's top, as a fight starts.
  const Color bricks[] = {{0.20f, 0.78f, 0.95f, 1}, {0.98f, 0.42f, 0.55f, 1}, {1.0f, 0.72f, 0.20f, 1},
                          {0.45f, 0.85f, 0.40f, 1}, {0.70f, 0.50f, 0.98f, 1}, {0.20f, 0.78f, 0.95f, 1},
                          {0.98f, 0.42f, 0.55f, 1}};
  for (int i = 0; i < 7; ++i) {
    Image* brick = Fill(c, "Brick", {-270.0f + 90.0f * i, 196.0f}, {80, 80}, bricks[i], 6);
    if (i % 3 == 2) brick->color.a = 0;  // gaps, as a real line has
    Text* n = Label(brick->gameObject(), std::to_string(1 + (i * 5) % 9), 40, TextAnchor::MiddleCenter, {0.06f, 0.07f, 0.12f, 1});
    n->fontStyle = FontStyle::Bold;
    if (i % 3 == 2) n->gameObject()->SetActive(false);
  }

  // The finished badge sits under the mode buttons, clear of the shop's button below them.
  RectTransform* badge = Box("Story Finished", c, {0, -184}, {460, 64});
  Image* ribbon = badge->gameObject()->AddComponent<Image>();
  ribbon->color = UiStyle::gold;
  ribbon->cornerRadius = 35;
  ribbon->raycastTarget = false;
  Text* badgeText = Label(badge->gameObject(), "", 32, TextAnchor::MiddleCenter, {0.25f, 0.12f, 0.02f, 1});
  badgeText->fontStyle = FontStyle::Bold;
  b.texts->extras.push_back({badgeText, &Lang::StoryFinished});
  ui.BtnStoryFinished = badge->gameObject();

  // The mode buttons stack in sibling order, which the title card rearranges.
  RectTransform* column = Box("Modes", c, {0, -90}, {420, 390});
  auto* stack = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  stack->spacing = 26;
  stack->childAlignment = TextAnchor::UpperCenter;
  stack->childControlWidth = false;
  stack->childControlHeight = false;
  stack->childForceExpandWidth = false;
  stack->childForceExpandHeight = false;

  ButtonParts story = MakeButton(column->gameObject(), "Story", {0, 0}, {400, 110}, UiStyle::primary, 42);
  ButtonParts survival = MakeButton(column->gameObject(), "Survival", {0, 0}, {400, 110}, UiStyle::secondary, 42);
  ButtonParts locked = MakeButton(column->gameObject(), "Survival Locked", {0, 0}, {400, 110}, UiStyle::row, 42);
  locked.label->color = UiStyle::mutedText;
  locked.image->borderWidth = 3;
  locked.image->borderColor = UiStyle::panelRim;
  RectTransform::Of(locked.label->gameObject())->SetAnchoredPosition({24, 0});
  Padlock(locked.button->gameObject(), {-150, 2}, 50, UiStyle::mutedText);
  b.texts->Story = story.label;
  b.texts->Survival = survival.label;
  b.texts->extras.push_back({locked.label, &Lang::Survival});
  ui.StoryBtn = story.button->gameObject();
  ui.SurvivalBtn = survival.button->gameObject();
  ui.SurvivalBtnLocked = locked.button->gameObject();
  b.out->story = story.button;
  b.out->survival = survival.button;
  b.out->survivalLocked = locked.button;

  OnClick(story.button, ui, [](Corvane::Volleyra::UIManager& u) { u.StoryBtnClick(); });
  OnClick(survival.button, ui, [](Corvane::Volleyra::UIManager& u) { u.SurvivalBtnClick(); });
  OnClick(locked.button, ui, [](Corvane::Volleyra::UIManager& u) { u.SurvivalLockBtnClick(); });
}

}  // namespace volleyra_app
