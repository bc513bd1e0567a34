/*
 * Builds the game's 2D interface in code: one canvas holding the HUD, title card, game-over and
 * win panels, and the toast. The small helpers create positioned objects, and BuildScreens
 * assembles them, hands the panels to a UIManager and connects the buttons. Continue, replay and
 * menu presses go to that controller, while story, survival and next go to the caller's actions.
 * The returned references let the caller fill in texts and the health bar later.
 */
#include "screens_scene.h"

#include <string>

#include "platform/ui/ui.h"
#include "screens/Toast.h"

namespace volleyra_app {

using namespace platform;
using Corvane::Volleyra::UIManager;

namespace {

// Creates a child whose size is relative to its anchors: with both anchors at one point, size is
// the real size; with anchors spread apart, it is added to the span between them. So {0, 1} to {1,
// 1} with width -40 in a 600 wide panel gives 560.
RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

RectTransform* FullScreen(const std::string& name, GameObject* parent) {
  return Rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// With the default anchors and zero size the label fills its parent. An empty text still gets an
// object name, since the text is otherwise used as the name.
Text* Label(GameObject* parent, const std::string& text, float size, TextAnchor align, Color color,
            Vector2 anchorMin = {0, 0}, Vector2 anchorMax = {1, 1}, Vector2 pos = {0, 0}, Vector2 sizeDelta = {0, 0}) {
  RectTransform* rt = Rect(text.empty() ? "Label" : text, parent, anchorMin, anchorMax, {0.5f, 0.5f}, pos, sizeDelta);
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  // Lets a press on a caption reach the button underneath.
  t->raycastTarget = false;
  return t;
}

// The center is measured from the middle of the parent, with y pointing up, so lower buttons have
// negative values.
Button* MakeButton(GameObject* parent, const std::string& caption, Vector2 center, Vector2 size, Color color) {
  RectTransform* rt = Rect(caption + " Button", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = UiStyle::buttonRadius;
  auto* b = rt->gameObject()->AddComponent<Button>();
  Label(rt->gameObject(), caption, 36, TextAnchor::MiddleCenter, UiStyle::text)->fontStyle = FontStyle::Bold;
  return b;
}

Image* Panel(GameObject* parent, const std::string& name, Vector2 size) {
  RectTransform* rt = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->color = UiStyle::panel;
  img->cornerRadius = UiStyle::panelRadius;
  img->borderWidth = 3;
  img->borderColor = UiStyle::panelRim;
  return img;
}

// A dimmed full-screen layer that also keeps presses off the board while a panel is up.
GameObject* Modal(GameObject* canvas, const std::string& name) {
  RectTransform* rt = FullScreen(name, canvas);
  // The image is left as a raycast target, unlike those of labels and the toast; that is what
  // stops the presses.
  rt->gameObject()->AddComponent<Image>()->color = UiStyle::dim;
  return rt->gameObject();
}

}  // namespace

ScreensScene BuildScreens(const ScreenActions& actions) {
  ScreensScene s;
  GameObject* canvasObject = GameObject::Create("Screens");
  canvasObject->AddComponent<Canvas>()->sortingOrder = 10;
  canvasObject->AddComponent<CanvasScaler>();

  // HUD: a strip along the top of the battle band; nothing in it takes presses.
  RectTransform* hud = FullScreen("HUD", canvasObject);
  // The position is the label's centre: 150 from the left with width 260 leaves a 20 unit margin.
  // The coin label mirrors this on the right with -150.
  s.hudLevel = Label(hud->gameObject(), "", 30, TextAnchor::UpperLeft, UiStyle::text, {0, 1}, {0, 1}, {150, -36},
                     {260, 48});
  Text* score = Label(hud->gameObject(), "", 40, TextAnchor::UpperCenter, UiStyle::title, {0.5f, 1}, {0.5f, 1},
                      {0, -34}, {200, 56});
  score->fontStyle = FontStyle::Bold;
  Text* coins = Label(hud->gameObject(), "", 30, TextAnchor::UpperRight, UiStyle::gold, {1, 1}, {1, 1}, {-150, -36},
                      {260, 48});
  // The pivot is at the top edge here, so the bar runs from 44 to 64 units below the top of the
  // screen.
  RectTransform* bar = Rect("Enemy Health", hud->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -44}, {280, 20});
  auto* health = bar->gameObject()->AddComponent<Slider>();
  health->cornerRadius = 11;
  // The slider only displays a value; the player cannot drag it.
  health->interactable = false;
  s.enemyHealth = health;

  // Title card.
  GameObject* title = Modal(canvasObject, "Title Card");
  Image* titlePanel = Panel(title, "Title Panel", {600, 640});
  GameObject* tp = titlePanel->gameObject();
  Text* name = Label(tp, "Volleyra", UiStyle::titleSize, TextAnchor::MiddleCenter, UiStyle::title, {0, 1}, {1, 1},
                     {0, -90}, {-40, 90});
  name->fontStyle = FontStyle::Bold;
  name->outlineWidth = 2;
  s.titleLevel = Label(tp, "", UiStyle::bodySize, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, 1}, {1, 1},
                       {0, -170}, {-40, 44});
  s.bestScore = Label(tp, "", 26, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, 1}, {1, 1}, {0, -215}, {-40, 40});
  // Buttons are 96 high and 120 apart, which leaves a gap of 24 between them; the other panels
  // keep the same spacing.
  s.story = MakeButton(tp, "Story", {0, -30}, {320, 96}, UiStyle::primary);
  s.survival = MakeButton(tp, "Survival", {0, -150}, {320, 96}, UiStyle::secondary);
  Label(tp, "Drag back from the launcher, aim, release.", 24, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, 0},
        {1, 0}, {0, 50}, {-40, 40});

  // Game over.
  GameObject* over = Modal(canvasObject, "Game Over");
  GameObject* op = Panel(over, "Game Over Panel", {600, 620})->gameObject();
  Label(op, "Game over", 60, TextAnchor::MiddleCenter, UiStyle::danger, {0, 1}, {1, 1}, {0, -80}, {-40, 80})
      ->fontStyle = FontStyle::Bold;
  s.overLevel = Label(op, "", UiStyle::bodySize, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, 1}, {1, 1},
                      {0, -150}, {-40, 44});
  s.continueButton = MakeButton(op, "Continue", {0, 40}, {360, 96}, UiStyle::positive);
  // A second, smaller line inside the button: centred 14 above its bottom edge and 28 high, so it
  // takes up the lowest 28 units under the caption.
  s.continueLabel = Label(s.continueButton->gameObject(), "", 22, TextAnchor::LowerCenter, UiStyle::inset, {0, 0},
                          {1, 0}, {0, 14}, {0, 28});
  s.replay = MakeButton(op, "Replay", {0, -80}, {360, 96}, UiStyle::primary);
  s.overMenu = MakeButton(op, "Main menu", {0, -200}, {360, 96}, UiStyle::row);

  // Win.
  GameObject* win = Modal(canvasObject, "Win");
  GameObject* wp = Panel(win, "Win Panel", {600, 520})->gameObject();
  Label(wp, "Victory!", 64, TextAnchor::MiddleCenter, UiStyle::positive, {0, 1}, {1, 1}, {0, -80}, {-40, 80})
      ->fontStyle = FontStyle::Bold;
  s.winLevel = Label(wp, "", UiStyle::bodySize, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, 1}, {1, 1},
                     {0, -150}, {-40, 44});
  s.next = MakeButton(wp, "Next level", {0, -20}, {360, 96}, UiStyle::primary);
  s.winMenu = MakeButton(wp, "Main menu", {0, -140}, {360, 96}, UiStyle::row);

  // Toasts: a pill near the bottom, over everything, that never takes a press.
  {
    GameObject* toastRoot = FullScreen("Toast", canvasObject)->gameObject();
    RectTransform* bg = Rect("Toast Background", toastRoot, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 220}, {420, 70});
    auto* bgImage = bg->gameObject()->AddComponent<Image>();
    bgImage->color = {0.05f, 0.06f, 0.09f, 0.92f};
    // Half of the 70 unit height, which rounds the ends fully.
    bgImage->cornerRadius = 35;
    bgImage->raycastTarget = false;
    auto* group = bg->gameObject()->AddComponent<CanvasGroup>();
    // Starts fully transparent; the group is handed to the toast as its fade.
    group->alpha = 0;
    group->blocksRaycasts = false;
    Text* message = Label(bg->gameObject(), "", 28, TextAnchor::MiddleCenter, UiStyle::text);
    // The toast sits on the full-screen root rather than on the pill, and reaches the pill and its
    // text through the references set below.
    auto* toast = toastRoot->AddComponent<Toast>();
    toast->backgroundTransform = bg;
    toast->messageTransform = RectTransform::Of(message->gameObject());
    toast->fade = group;
  }

  // The screen controller, holding the panels as the board expects.
  auto* ui = canvasObject->AddComponent<UIManager>();
  ui->titlecard = RectTransform::Of(title);
  ui->gameOver = RectTransform::Of(over);
  ui->win = RectTransform::Of(win);
  ui->hud = hud;
  ui->hudCurrentScore = score;
  ui->hudCoin = coins;
  s.ui = ui;

  // The handlers capture a Ref and test it on each press, so a press after the controller is gone
  // does nothing instead of using a dead pointer.
  Ref<UIManager> uiRef(ui);
  s.continueButton->onClick.Subscribe(ui, [uiRef] {
    if (uiRef) uiRef->OnContinueButton();
  });
  s.replay->onClick.Subscribe(ui, [uiRef] {
    if (uiRef) uiRef->OnReplayButton();
  });
  auto menu = [uiRef] {
    if (uiRef) uiRef->OnMainMenuButton();
  };
  s.overMenu->onClick.Subscribe(ui, menu);
  s.winMenu->onClick.Subscribe(ui, menu);
  // An action may be left empty. It is then not subscribed, because calling an empty std::function
  // throws.
  if (actions.story) s.story->onClick.Subscribe(ui, actions.story);
  if (actions.survival) s.survival->onClick.Subscribe(ui, actions.survival);
  if (actions.next) s.next->onClick.Subscribe(ui, actions.next);

  // Only the title card stays up at the start. The others are built and wired first, then switched
  // off.
  over->SetActive(false);
  win->SetActive(false);
  hud->gameObject()->SetActive(false);
  return s;
}

}  // namespace volleyra_app
