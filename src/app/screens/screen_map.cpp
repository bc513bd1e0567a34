// The level map: a tall strip of numbered buttons winding up through three lands, the hero's
// marker on the current level, a progress bar along the side and a close button.
#include <cmath>

#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"
#include "story/DataManager.h"
#include "story/LevelButton.h"
#include "story/ScaleShake.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

namespace {
constexpr float kStep = 170;      // vertical distance between two levels
constexpr float kMargin = 420;    // strip above the last and below the first level
constexpr float kSwing = 190;     // how far the path winds left and right

Vector2 LevelSpot(int level, float height) {
  float y = -height * 0.5f + kMargin + kStep * static_cast<float>(level - 1);
  float x = kSwing * std::sin(static_cast<float>(level - 1) * 0.9f);
  return {x, y};
}

// The lands the path climbs through, bottom to top: meadow, desert, frost.
struct Land {
  Color ground, dark, accent;
};
constexpr Land kLands[] = {
    {{0.20f, 0.45f, 0.26f, 1}, {0.13f, 0.32f, 0.18f, 1}, {0.42f, 0.72f, 0.35f, 1}},
    {{0.62f, 0.45f, 0.24f, 1}, {0.46f, 0.31f, 0.16f, 1}, {0.86f, 0.66f, 0.36f, 1}},
    {{0.30f, 0.40f, 0.58f, 1}, {0.20f, 0.27f, 0.42f, 1}, {0.78f, 0.86f, 0.96f, 1}},
};

void Scenery(GameObject* content, float height, int levels) {
  int lands = 3;
  float band = height / lands;
  for (int i = 0; i < lands; ++i) {
    const Land& land = kLands[i];
    float cy = -height * 0.5f + band * (i + 0.5f);
    Fill(content, "Land", {0, cy}, {720, band + 2}, land.ground);
    // Tufts, dunes or drifts scattered on each land; a fixed pattern, so the map never shifts.
    for (int k = 0; k < 14; ++k) {
      float fx = std::fmod(k * 263.0f + i * 97.0f, 640.0f) - 320.0f;
      float fy = cy - band * 0.5f + std::fmod(k * 151.0f + i * 61.0f, band);
      float s = 40 + std::fmod(k * 37.0f, 50.0f);
      Fill(content, "Patch", {fx, fy}, {s * 1.6f, s}, land.dark, s * 0.5f);
      Fill(content, "Patch Light", {fx - s * 0.2f, fy + s * 0.18f}, {s * 0.7f, s * 0.4f}, land.accent, s * 0.2f);
    }
  }
  // Stepping stones between neighbouring levels.
  for (int level = 1; level < levels; ++level) {
    Vector2 a = LevelSpot(level, height), b = LevelSpot(level + 1, height);
    for (int d = 1; d <= 3; ++d) {
      float t = d / 4.0f;
      Fill(content, "Path", {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, {18, 18}, {0.96f, 0.92f, 0.78f, 0.85f}, 9);
    }
  }
}

LevelButton* MakeLevelButton(GameObject* content, int level, float height) {
  ButtonParts parts = MakeButton(content, "Level " + std::to_string(level), LevelSpot(level, height), {112, 112},
                                 {0.98f, 0.78f, 0.26f, 1}, 44);
  parts.image->cornerRadius = 56;
  parts.image->borderWidth = 7;
  parts.image->borderColor = {0.55f, 0.30f, 0.08f, 1};
  parts.label->color = {0.30f, 0.15f, 0.03f, 1};
  parts.label->outlineWidth = 0;
  parts.label->SetText(std::to_string(level));
  GameObject* go = parts.button->gameObject();
  GameObject* lock = Box("Locked", go, {0, 0}, {112, 112})->gameObject();
  Image* stone = lock->AddComponent<Image>();
  stone->color = {0.33f, 0.35f, 0.42f, 1};
  stone->cornerRadius = 56;
  stone->borderWidth = 7;
  stone->borderColor = {0.20f, 0.21f, 0.27f, 1};
  stone->raycastTarget = false;
  Padlock(lock, {0, 0}, 54, {0.80f, 0.82f, 0.88f, 1});
  auto* pulse = go->AddComponent<ScaleShake>();
  pulse->A = Vector3::one();
  pulse->B = Vector3(1.14f, 1.14f, 1);
  pulse->Duaration = 0.45f;
  pulse->SetEnabled(false);
  auto* button = go->AddComponent<LevelButton>();
  button->levelCount = level;
  button->lockGO = lock;
  button->text = parts.label;
  button->scaleShake = pulse;
  return button;
}

// The hero's token: a pin standing over the button it is placed on.
RectTransform* Marker(GameObject* content) {
  RectTransform* pos = Box("Player Pos", content, {0, 0}, {10, 10});
  GameObject* pin = Box("Pin", pos->gameObject(), {0, 92}, {84, 84})->gameObject();
  Image* disc = pin->AddComponent<Image>();
  disc->color = {0.16f, 0.50f, 0.92f, 1};
  disc->cornerRadius = 42;
  disc->borderWidth = 6;
  disc->borderColor = UiStyle::text;
  disc->raycastTarget = false;
  Fill(pin, "Tip", {0, -46}, {20, 20}, UiStyle::text, 10);
  Fill(pin, "Head", {0, 14}, {30, 30}, {0.98f, 0.82f, 0.64f, 1}, 15);
  Fill(pin, "Body", {0, -16}, {40, 26}, {0.95f, 0.35f, 0.25f, 1}, 12);
  Fill(pin, "Staff", {24, -2}, {6, 46}, UiStyle::gold, 3);
  return pos;
}
}  // namespace

void BuildLevelMap(ScreenBuild& b) {
  Corvane::Volleyra::UIManager& ui = *b.ui;
  int levels = DataManager::Instantiate ? DataManager::Instantiate->MaxLevel : 30;
  // Rests off screen to the right and slides in.
  RectTransform* map = FullScreen("Level Map", b.canvas);
  map->SetAnchoredPosition({720, 0});
  GameObject* m = map->gameObject();
  m->AddComponent<Image>()->color = UiStyle::backdrop;

  RectTransform* view = Rect("Map View", m, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {0, -120});
  view->gameObject()->AddComponent<RectMask2D>();
  Image* catcher = view->gameObject()->AddComponent<Image>();  // drags land anywhere on the map
  catcher->color = Color::clear();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  float height = kMargin * 2 + kStep * static_cast<float>(levels - 1);
  RectTransform* content = Box("Map Content", view->gameObject(), {0, 0}, {720, height});
  scroll->content = content;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // The lands and the stepping stones only dress the map: made the first time it opens, beneath
  // the level buttons as if they had been made before them.
  ui.mapDecoration = [contentRef = Ref<GameObject>(content->gameObject()), height, levels] {
    GameObject* c = contentRef.get();
    if (!c) return;
    const size_t first = c->childObjectCount();
    Scenery(c, height, levels);
    for (size_t i = first; i < c->childObjectCount(); ++i)
      c->childObject(i)->transform()->SetSiblingIndex(static_cast<int>(i - first));
  };
  for (int level = 1; level <= levels; ++level) {
    LevelButton* button = MakeLevelButton(content->gameObject(), level, height);
    if (level == 1) ui.level1Btn = RectTransform::Of(button->gameObject());
  }
  ui.PlayerPos = Marker(content->gameObject());
  ui._scrollRectComponent = scroll;
  ui._container = content;

  // Header: close, title, and the progress along the map.
  RectTransform* header = Rect("Map Header", m, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
  header->gameObject()->AddComponent<Image>()->color = {0.08f, 0.09f, 0.14f, 0.96f};
  Text* title = Label(header->gameObject(), "", 40, TextAnchor::MiddleCenter, UiStyle::title, {0, 0}, {-200, 0});
  title->fontStyle = FontStyle::Bold;
  b.texts->extras.push_back({title, &Lang::MapTitle});
  ButtonParts close = MakeButton(header->gameObject(), "X", {0, 0}, {80, 80}, UiStyle::row, 40);
  RectTransform* cr = RectTransform::Of(close.button->gameObject());
  cr->SetAnchors({0, 0.5f}, {0, 0.5f});
  cr->SetAnchoredPosition({64, 0});
  close.image->cornerRadius = 40;
  ui.closeMapBtn = close.button->gameObject();
  b.out->mapClose = close.button;

  RectTransform* track = Rect("Map Progress", m, {1, 0}, {1, 1}, {1, 0.5f}, {-18, -60}, {14, -200});
  auto* progress = track->gameObject()->AddComponent<Slider>();
  progress->direction = Slider::Direction::BottomToTop;
  progress->interactable = false;
  progress->cornerRadius = 7;
  progress->fillColor = UiStyle::gold;
  progress->color = {0, 0, 0, 0.45f};
  ui.StorySlider = progress;

  ui.levelMap = m;
  OnClick(close.button, ui, [](Corvane::Volleyra::UIManager& u) { u.LeaveLvMap(); });
}

}  // namespace volleyra_app
