// What the canvas records for drawing: hierarchy order, group alpha, fills, sprites, scaled
// corners, and sliders that follow their value.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/texture.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using Op = RecordingPainter::Op;

class GraphicsTest : public UiTest {
 protected:
  std::vector<Op> Record() {
    Canvas::ForceUpdateCanvases();
    RecordingPainter p;
    engine().Service<CanvasRegistry>().Draw(p);
    return p.ops;
  }
};

TEST_F(GraphicsTest, DrawsInHierarchyOrderWithGroupAlpha) {
  GameObject* canvas = MakeCanvas();
  Image* a = MakePanel("A", canvas, {0, 0}, {100, 100}, {1, 0, 0, 1});
  Image* a1 = MakePanel("A1", a->gameObject(), {0, 0}, {50, 50}, {0, 1, 0, 1});
  Image* b = MakePanel("B", canvas, {0, 0}, {100, 100}, {0, 0, 1, 0.5f});
  MakePanel("Hidden", canvas, {0, 0}, {100, 100})->gameObject()->SetActive(false);
  auto ops = Record();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].color, a->color);
  EXPECT_EQ(ops[1].color, a1->color);  // children over their parent
  EXPECT_EQ(ops[2].color, b->color);   // later siblings over earlier ones

  a->transform()->SetAsLastSibling();
  auto* group = a->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  a1->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  ops = Record();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].color, b->color);
  EXPECT_FLOAT_EQ(ops[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(ops[2].color.a, 0.25f);  // groups multiply down
  group->alpha = 0;
  EXPECT_EQ(Record().size(), 1u);  // a faded-out panel draws nothing
}

TEST_F(GraphicsTest, CanvasesDrawBySortingOrderAndNestedOnesCanTakeTheirOwnLayer) {
  GameObject* hud = MakeCanvas("Hud", 0);
  GameObject* dialogs = MakeCanvas("Dialogs", 5);
  Image* dialog = MakePanel("Dialog", dialogs, {0, 0}, {300, 300}, {0, 0, 1, 1});
  Image* score = MakePanel("Score", hud, {0, 500}, {200, 60}, {1, 0, 0, 1});
  // The toast lives in the HUD's tree but must show above every dialog.
  Image* toast = MakePanel("Toast", hud, {0, -400}, {400, 80}, {0, 1, 0, 1});
  auto* own = toast->gameObject()->AddComponent<Canvas>();
  own->overrideSorting = true;
  own->sortingOrder = 10;
  auto ops = Record();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].color, score->color);
  EXPECT_EQ(ops[1].color, dialog->color);
  EXPECT_EQ(ops[2].color, toast->color);
  // Its place on screen still comes from its parent's rectangle.
  EXPECT_EQ(ops[2].r, (Rect{160, 640 - 400 - 40, 400, 80}));
  // Without the override it is just part of the HUD again.
  own->overrideSorting = false;
  ops = Record();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[1].color, toast->color);
  EXPECT_EQ(ops[2].color, dialog->color);
}

TEST_F(GraphicsTest, FilledImagesSpritesAndScale) {
  Screen::SetLogicalSize(1440, 2560);  // canvas scale 2
  GameObject* canvas = MakeCanvas();
  Image* bar = MakePanel("Bar", canvas, {0, 0}, {200, 20});
  bar->type = Image::Type::Filled;
  bar->fillAmount = 0.25f;
  bar->cornerRadius = 10;
  Image* down = MakePanel("Down", canvas, {0, 100}, {20, 200});
  down->type = Image::Type::Filled;
  down->fillMethod = Image::FillMethod::Vertical;
  down->fillOrigin = 1;
  down->fillAmount = 0.5f;
  Image* icon = MakePanel("Icon", canvas, {0, -200}, {100, 50}, Color::white());
  icon->sprite = std::make_shared<Texture2D>(32, 32);
  icon->preserveAspect = true;
  Image* empty = MakePanel("Empty", canvas, {0, 0}, {200, 20});
  empty->type = Image::Type::Filled;
  empty->fillAmount = 0;

  const auto ops = Record();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].r, (Rect{720 - 200, 1280 - 20, 100, 40}));  // a quarter, from the left, at scale 2
  EXPECT_EQ(ops[1].r, (Rect{720 - 20, 1280 + 200 - 0, 40, 200}));  // the top half
  EXPECT_EQ(ops[2].kind, Op::Image);
  EXPECT_EQ(ops[2].r, (Rect{720 - 50, 1280 - 400 - 50, 100, 100}));  // square sprite kept square
}

TEST_F(GraphicsTest, TurnedAndMirroredPicturesAreDrawnTurned) {
  GameObject* canvas = MakeCanvas();
  Image* hand = MakePanel("Hand", canvas, {0, 0}, {80, 120}, Color::white());
  hand->sprite = std::make_shared<Texture2D>(8, 12);
  hand->transform()->SetLocalEulerAngles({0, 0, 180});  // pointing down
  auto ops = Record();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].kind, Op::ImageRotated);
  EXPECT_NEAR(std::fabs(ops[0].degrees), 180, 0.01f);
  EXPECT_NEAR(ops[0].r.center().x, 360, 0.01f);
  EXPECT_NEAR(ops[0].r.center().y, 640, 0.01f);
  EXPECT_NEAR(ops[0].r.width, 80, 0.01f);
  EXPECT_NEAR(ops[0].r.height, 120, 0.01f);

  // Mirrored left-right: turned half way round and flipped top to bottom, which is the same.
  hand->transform()->SetLocalEulerAngles({0, 0, 0});
  hand->transform()->SetLocalScale({-1, 1, 1});
  ops = Record();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_NEAR(std::fabs(ops[0].degrees), 180, 0.01f);
  EXPECT_EQ(ops[0].uv, (Rect{0, 1, 1, -1}));

  // Upright again: a plain picture.
  hand->transform()->SetLocalScale({1, 1, 1});
  ops = Record();
  EXPECT_EQ(ops[0].kind, Op::Image);
}

TEST_F(GraphicsTest, SliderValueRangeAndFill) {
  GameObject* canvas = MakeCanvas();
  auto* s = MakeBox("Health", canvas, {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
  RectTransform* fill = MakeRect("Fill", s->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
  s->fillRect = fill;
  std::vector<float> changes;
  s->onValueChanged.Subscribe(this, [&](float v) { changes.push_back(v); });

  // Value first, maximum second (as the health bar is fed): the first value clamps to the old
  // range; the next frame's value lands.
  s->SetValue(30);
  s->SetMaxValue(40);
  EXPECT_EQ(s->value(), 1);
  s->SetValue(30);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.75f);
  EXPECT_EQ(fill->anchorMax(), Vector2(0.75f, 1));
  EXPECT_NEAR(fill->worldRect().width, 300, 0.01f);
  s->SetMaxValue(20);  // shrinking the range pulls the value in
  EXPECT_EQ(s->value(), 20);
  s->SetValue(20);     // no change, no event
  EXPECT_EQ(changes, (std::vector<float>{1, 30, 20}));

  // Without a fill rectangle the slider draws its own fill over its track.
  s->fillRect = nullptr;
  s->SetValue(5);
  const auto ops = Record();
  ASSERT_EQ(ops.size(), 3u);  // track, fill, and the (now unused) fill image
  EXPECT_EQ(ops[0].r.width, 400);
  EXPECT_EQ(ops[1].r.width, 100);
  EXPECT_EQ(ops[1].color, s->fillColor);

  // A display-only bar lets presses through; an interactable one follows the finger.
  s->interactable = false;
  Counts under;
  MakeButton("Under", canvas, {0, 0}, {400, 40}, &under)->transform()->SetAsFirstSibling();
  testsupport::PointerDriver finger(engine());
  finger.Tap({360, 640});
  Step(2);
  EXPECT_EQ(under.click, 1);
  s->interactable = true;
  finger.Tap({160 + 300, 640});
  Step(2);
  EXPECT_EQ(under.click, 1);
  EXPECT_FLOAT_EQ(s->value(), 15);
}

}  // namespace
}  // namespace uitest
