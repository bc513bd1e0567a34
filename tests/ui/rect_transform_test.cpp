// Anchored and stretched rectangles land where the anchors say, at the reference screen and
// scaled to others; moves made on the Transform and parent resizes keep the anchored placement.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace uitest {
namespace {

void ExpectRect(Rect actual, Rect expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct ScreenCase {
  const char* name;
  int width, height;
  CanvasScaler::ScreenMatchMode mode;
  float match;
  float scale;         // expected screen pixels per canvas unit
  Vector2 canvasSize;  // expected canvas rectangle, canvas units
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectLayoutTest, AnchoredAndStretchedRectanglesFollowTheCanvas) {
  const ScreenCase& sc = GetParam();
  Screen::SetLogicalSize(sc.width, sc.height);
  GameObject* canvas = MakeCanvas();
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  scaler->screenMatchMode = sc.mode;
  scaler->matchWidthOrHeight = sc.match;

  // A full-screen backdrop, a panel hanging 100 units below the top centre, a margin-inset body
  // inside it and a button pinned to the bottom-right corner.
  RectTransform* backdrop = MakeRect("Backdrop", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* panel = MakeRect("Panel", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 200});
  RectTransform* body = MakeRect("Body", panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  body->SetOffsetMin({20, 10});
  body->SetOffsetMax({-20, -30});
  RectTransform* corner = MakeRect("Corner", canvas, {1, 0}, {1, 0}, {1, 0}, {-16, 16}, {120, 60});
  Step();

  Canvas* c = canvas->GetComponent<Canvas>();
  EXPECT_NEAR(c->scaleFactor(), sc.scale, 1e-4f);
  const Rect cr = c->rectTransform()->rect();
  EXPECT_NEAR(cr.width, sc.canvasSize.x, 0.01f);
  EXPECT_NEAR(cr.height, sc.canvasSize.y, 0.01f);

  const float s = sc.scale;
  const float W = static_cast<float>(sc.width), H = static_cast<float>(sc.height);
  ExpectRect(backdrop->worldRect(), {0, 0, W, H}, "backdrop covers the screen");
  const Rect panelWorld{W / 2 - 200 * s, H - 300 * s, 400 * s, 200 * s};
  ExpectRect(panel->worldRect(), panelWorld, "panel");
  ExpectRect(panel->rect(), {-200, -200, 400, 200}, "panel local rect (pivot at its top)");
  ExpectRect(body->worldRect(), {panelWorld.x + 20 * s, panelWorld.y + 10 * s, 360 * s, 160 * s}, "body");
  EXPECT_EQ(body->rect().size(), Vector2(360, 160));
  EXPECT_EQ(body->offsetMin(), Vector2(20, 10));
  EXPECT_EQ(body->offsetMax(), Vector2(-20, -30));
  ExpectRect(corner->worldRect(), {W - 136 * s, 16 * s, 120 * s, 60 * s}, "corner button");

  const auto wc = panel->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  EXPECT_NEAR(wc[1].y, H - 100 * s, 0.01f);
  EXPECT_NEAR(wc[3].x, W / 2 + 200 * s, 0.01f);
  EXPECT_TRUE(corner->ContainsScreenPoint({W - 20 * s, 20 * s}));
  EXPECT_FALSE(corner->ContainsScreenPoint({W - 140 * s, 20 * s}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RectLayoutTest,
    ::testing::Values(
        ScreenCase{"Reference", 720, 1280, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1, {720, 1280}},
        ScreenCase{"BigPhoneMatchWidth", 1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f, {720, 1280}},
        // A wide screen keeps the whole reference area: the canvas grows sideways.
        ScreenCase{"WideExpand", 1080, 1280, CanvasScaler::ScreenMatchMode::Expand, 0, 1, {1080, 1280}},
        // Halfway between width (x2) and height (x1) in log space: sqrt(2).
        ScreenCase{"BlendHalf", 1440, 1280, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f,
                   {1440 / 1.41421356f, 1280 / 1.41421356f}}),
    [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

TEST_F(UiTest, TransformMovesAndParentResizesKeepTheAnchoredPlacement) {
  GameObject* canvas = MakeCanvas();
  RectTransform* panel = MakeBox("Panel", canvas, {0, 0}, {400, 400});
  RectTransform* child = MakeRect("Child", panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
  Step();
  EXPECT_EQ(child->worldRect(), (Rect{560 - 60, 840 - 60, 50, 50}));

  // A slide tween writes the Transform: the anchored position follows.
  panel->transform()->SetLocalPosition({-300, 0, 0});
  EXPECT_EQ(panel->anchoredPosition(), Vector2(-300, 0));
  Step();
  EXPECT_NEAR(panel->worldRect().x, 160 - 300, 0.01f);

  // Growing the parent moves the corner child with the corner.
  panel->SetSizeDelta({500, 400});
  EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -10));
  EXPECT_NEAR(child->worldRect().xMax(), panel->worldRect().xMax() - 10, 0.01f);

  // A template copy put under another parent keeps its anchors and anchored position there.
  GameObject* other = MakeBox("Other", canvas, {0, 300}, {200, 100})->gameObject();
  GameObject* copy = Instantiate(*child->gameObject(), other->transform());
  Step();
  auto* crt = copy->GetComponent<RectTransform>();
  EXPECT_EQ(crt->anchoredPosition(), Vector2(-10, -10));
  EXPECT_NEAR(crt->worldRect().xMax(), other->GetComponent<RectTransform>()->worldRect().xMax() - 10, 0.01f);
  EXPECT_NEAR(crt->worldRect().yMax(), other->GetComponent<RectTransform>()->worldRect().yMax() - 10, 0.01f);

  // Moving a stretched panel to a narrower parent resizes what is inside it at once.
  RectTransform* sheet = MakeRect("Sheet", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* inner = MakeRect("Inner", sheet->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
  EXPECT_EQ(inner->rect().width, 700);
  sheet->transform()->SetParent(other->transform(), false);
  EXPECT_EQ(inner->rect().width, 180);

  // A canvas made on a bare object brings its own rectangle, covering the screen.
  GameObject* bare = Make("Bare");
  bare->AddComponent<Canvas>();
  Step();
  ASSERT_EQ(bare->GetComponents<RectTransform>().size(), 1u);
  EXPECT_EQ(RectTransform::Of(bare)->worldRect(), (Rect{0, 0, 720, 1280}));

  // Scale on the Transform scales the drawn rectangle about the pivot.
  panel->SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_NEAR(panel->worldRect().width, 250, 0.01f);
}

// Placing a rectangle in one call lands it and what hangs from it exactly where the setters one
// by one do, also after a move made on its Transform.
TEST_F(UiTest, PlacingInOneCallMatchesTheSettersOneByOne) {
  GameObject* canvas = MakeCanvas();
  RectTransform* one[2];
  RectTransform* child[2];
  for (int i = 0; i < 2; ++i) {
    one[i] = MakeBox(i ? "Placed" : "Set", canvas, {10, 20}, {200, 100});
    child[i] = MakeRect("Corner", one[i]->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30});
    one[i]->transform()->SetLocalPosition({-30, 40, 0});
  }
  one[0]->SetAnchors({0, 1}, {0.5f, 1});
  one[0]->SetPivot({0, 1});
  one[0]->SetSizeDelta({60, 120});
  one[0]->SetAnchoredPosition({15, -25});
  one[1]->Place({0, 1}, {0.5f, 1}, {0, 1}, {15, -25}, {60, 120});
  Step();
  EXPECT_EQ(one[1]->anchoredPosition(), Vector2(15, -25));
  EXPECT_EQ(one[1]->worldRect(), one[0]->worldRect());
  EXPECT_EQ(child[1]->worldRect(), child[0]->worldRect());
}

// The frame's placement pass steps over branches where nothing changed; what changes while a
// branch is hidden, or deep inside a branch that stood still, is still placed once shown.
TEST_F(UiTest, ABranchChangedWhileHiddenIsPlacedWhenItShows) {
  GameObject* canvas = MakeCanvas();
  RectTransform* a = MakeBox("A", canvas, {-100, 0}, {400, 400});
  RectTransform* b = MakeBox("B", canvas, {100, 400}, {200, 100});
  RectTransform* holder = MakeRect("Holder", a->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* corner = MakeRect("Corner", holder->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20});
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_NEAR(corner->worldRect().xMax(), a->worldRect().xMax() - 10, 0.01f);

  holder->gameObject()->SetActive(false);
  holder->transform()->SetParent(b->transform(), false);
  Step();
  holder->gameObject()->SetActive(true);
  Step();
  EXPECT_NEAR(corner->worldRect().xMax(), b->worldRect().xMax() - 10, 0.01f);
  EXPECT_NEAR(corner->worldRect().yMax(), b->worldRect().yMax() - 10, 0.01f);

  // A move made on the Transform deep in a branch that stood still for frames is its new place.
  for (int i = 0; i < 3; ++i) Step();
  corner->transform()->SetLocalPosition({0, 0, 0});
  Step();
  b->SetSizeDelta({300, 100});  // the corner keeps its new offset from the moving right edge
  EXPECT_NEAR(corner->worldRect().xMax(), b->worldRect().xMax() - 100, 0.01f);
}

}  // namespace
}  // namespace uitest
