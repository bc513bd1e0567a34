// A scroll list: dragging moves the content, a fling keeps going and settles, the ends spring
// back or clamp, the normalised position reads and sets the view, and items outside the
// viewport are clipped for drawing and for presses.
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class ScrollTest : public UiTest {
 protected:
  static constexpr int kItems = 20;
  static constexpr float kItem = 100, kSpacing = 10, kPad = 20;
  // 20 items of 100 with 10 between and 20 above and below: 2230 tall in a 600 view.
  static constexpr float kContent = kItems * kItem + (kItems - 1) * kSpacing + 2 * kPad;

  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // The view: 400 x 600 centred on the screen (screen y 340..940).
    RectTransform* view = MakeBox("Scroll View", canvas, {0, 0}, {400, 600});
    view->gameObject()->AddComponent<Image>()->color = {0.08f, 0.09f, 0.13f, 1};
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* viewport = MakeRect("Viewport", view->gameObject(), {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
    content = MakeRect("Content", viewport->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = kSpacing;
    group->padding = {10, 10, kPad, kPad};
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < kItems; ++i) {
      Button* b = MakeButton("Item" + std::to_string(i), content->gameObject(), {0, 0}, {100, kItem},
                             i == 0 ? &firstCounts : nullptr);
      items.push_back(b->GetComponent<RectTransform>());
    }
    scroll->content = content;
    scroll->viewport = viewport;
    finger = std::make_unique<testsupport::PointerDriver>(engine());
    Step();
  }

  float ContentY() { return content->anchoredPosition().y; }

  GameObject* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<RectTransform*> items;
  Counts firstCounts;
  std::unique_ptr<testsupport::PointerDriver> finger;
};

TEST_F(ScrollTest, LayoutFillsTheListAndStartsAtTheTop) {
  EXPECT_NEAR(content->rect().height, kContent, 0.01f);
  EXPECT_NEAR(content->rect().width, 400, 0.01f);
  // Children stretch to the inner width and stack from the top padding.
  EXPECT_NEAR(items[0]->worldRect().yMax(), 940 - kPad, 0.01f);
  EXPECT_NEAR(items[1]->worldRect().yMax(), 940 - kPad - kItem - kSpacing, 0.01f);
  EXPECT_NEAR(items[0]->worldRect().width, 380, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollTest, DragMovesTheContentWithTheFinger) {
  // A slow drag that stops before lifting: no fling.
  finger->Press({360, 860});  // on the first item
  for (int i = 1; i <= 30; ++i) finger->MoveTo({360, 860 + 10.0f * i});
  for (int i = 0; i < 30; ++i) finger->MoveTo({360, 1160});
  finger->Release();
  EXPECT_NEAR(ContentY(), 300, 0.5f);
  Step(60);
  EXPECT_NEAR(ContentY(), 300, 1.0f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300 / (kContent - 600), 1e-3f);
  // The drag started on an item: it never became a click.
  EXPECT_EQ(firstCounts.click, 0);
  EXPECT_EQ(firstCounts.press, 1);
  EXPECT_EQ(firstCounts.release, 1);
}

TEST_F(ScrollTest, TheWheelScrollsTheViewUnderThePointerAndStopsAtTheEnds) {
  platform::InputSimulator& sim = finger->simulator();
  auto roll = [&](Vector2 at, float notches) {
    sim.PointerMove(at);
    sim.Scroll({0, notches});
    Step();
    Step();  // the view stays where the turn left it
  };
  roll({360, 640}, -2);  // rolling down shows what lies below
  EXPECT_NEAR(ContentY(), 2 * scroll->wheelStep, 0.5f);
  roll({360, 640}, 1);
  EXPECT_NEAR(ContentY(), scroll->wheelStep, 0.5f);
  roll({360, 640}, 5);  // never past the top
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  roll({360, 640}, -100);  // nor past the bottom
  EXPECT_NEAR(ContentY(), kContent - 600, 0.5f);
  roll({30, 640}, 3);  // beside the view: it stays
  EXPECT_NEAR(ContentY(), kContent - 600, 0.5f);
}

TEST_F(ScrollTest, FlingCoastsSlowsDownAndSettlesInsideTheEnds) {
  finger->Drag({360, 400}, {360, 700}, 6);  // 300 px in 6 frames
  const float atRelease = ContentY();
  EXPECT_GT(scroll->velocity().y, 1000);
  Step(10);
  EXPECT_GT(ContentY(), atRelease + 100);  // kept going
  const float v1 = scroll->velocity().y;
  Step(10);
  EXPECT_LT(scroll->velocity().y, v1);     // slowing down
  Step(60 * 5);
  EXPECT_EQ(scroll->velocity().y, 0);
  const float rest = ContentY();
  EXPECT_GE(rest, 0);
  EXPECT_LE(rest, kContent - 600 + 0.5f);

  // A hard fling towards the bottom end overshoots and springs back to it.
  finger->Drag({360, 350}, {360, 930}, 3);
  finger->Drag({360, 350}, {360, 930}, 3);
  Step(60 * 5);
  EXPECT_NEAR(ContentY(), kContent - 600, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ScrollTest, PullingPastTheTopStretchesThenSpringsBackOrClamps) {
  finger->Press({360, 500});
  for (int i = 1; i <= 20; ++i) finger->MoveTo({360, 500 - 10.0f * i});  // pull down 200
  const float pulled = ContentY();
  EXPECT_LT(pulled, 0);         // past the top end
  EXPECT_GT(pulled, -200 + 1);  // but less than the finger went: rubber band
  finger->Release();
  Step(60);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);

  scroll->movementType = ScrollRect::MovementType::Clamped;
  finger->Press({360, 500});
  for (int i = 1; i <= 20; ++i) {
    finger->MoveTo({360, 500 - 10.0f * i});
    EXPECT_GE(ContentY(), -0.01f);
  }
  finger->Release();
}

TEST_F(ScrollTest, NormalizedPositionSetsTheView) {
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->worldRect().yMin(), 340, 0.01f);  // bottom of the list on the view's bottom
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(ContentY(), 0.75f * (kContent - 600), 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
  Step(30);  // stays put: it is inside the ends
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(ContentY(), 0, 0.01f);
}

TEST_F(ScrollTest, ItemsOutsideTheViewportAreClippedForDrawingAndPresses) {
  RecordingPainter p;
  engine().Service<CanvasRegistry>().Draw(p);
  int pushes = 0, pops = 0;
  for (const auto& op : p.ops) {
    if (op.kind == RecordingPainter::Op::PushClip) {
      ++pushes;
      EXPECT_EQ(op.r, (Rect{160, 340, 400, 600}));
    }
    pops += op.kind == RecordingPainter::Op::PopClip;
  }
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(pops, 1);

  // Item 0 scrolled above the view: a press where it now lies (above the view) misses it.
  scroll->SetVerticalNormalizedPosition(0.5f);
  const Rect r0 = items[0]->worldRect();
  ASSERT_GT(r0.yMin(), 940);
  finger->Tap({360, r0.center().y});
  Step(2);
  EXPECT_EQ(firstCounts.press, 0);
  // Scrolled back into view a tap clicks it.
  scroll->SetVerticalNormalizedPosition(1);
  finger->Tap({360, items[0]->worldRect().center().y});
  Step(2);
  EXPECT_EQ(firstCounts.click, 1);
}

}  // namespace
}  // namespace uitest
