// Vertical layout: children stacked inside the padding, sized from their layout sizes or kept,
// stretched or aligned; fitters size a list to its content; a forced rebuild makes the result
// readable in the same frame.
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

struct LayoutCase {
  const char* name;
  bool controlW, controlH, expandW, expandH;
  TextAnchor align;
  // Expected local rects of the two children relative to the group's top-left corner:
  // x from the left, y from the top (down), width, height.
  Rect a, b;
};

class LayoutGroupTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// A 300 x 400 group, padding 10 left, 20 right, 30 top, 40 bottom, spacing 5. Child A asks for
// 50 x 60 (a LayoutElement) and is 100 x 40 as built; child B asks for 80 x 100, flexible height 1,
// and is 150 x 70 as built.
TEST_P(LayoutGroupTest, PlacesAndSizesChildren) {
  const LayoutCase& c = GetParam();
  GameObject* canvas = MakeCanvas();
  RectTransform* groupRt = MakeBox("Group", canvas, {0, 0}, {300, 400});
  auto* g = groupRt->gameObject()->AddComponent<VerticalLayoutGroup>();
  g->padding = {10, 20, 30, 40};
  g->spacing = 5;
  g->childControlWidth = c.controlW;
  g->childControlHeight = c.controlH;
  g->childForceExpandWidth = c.expandW;
  g->childForceExpandHeight = c.expandH;
  g->childAlignment = c.align;
  RectTransform* a = MakeBox("A", groupRt->gameObject(), {0, 0}, {100, 40});
  auto* la = a->gameObject()->AddComponent<LayoutElement>();
  la->preferredWidth = 50;
  la->preferredHeight = 60;
  MakeBox("Hidden", groupRt->gameObject(), {0, 0}, {10, 500})->gameObject()->SetActive(false);
  MakeBox("Ignored", groupRt->gameObject(), {0, 0}, {10, 500})->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  RectTransform* b = MakeBox("B", groupRt->gameObject(), {0, 0}, {150, 70});
  auto* lb = b->gameObject()->AddComponent<LayoutElement>();
  lb->preferredWidth = 80;
  lb->preferredHeight = 100;
  lb->flexibleHeight = 1;

  LayoutRebuilder::ForceRebuildLayoutImmediate(groupRt);
  const Rect gw = groupRt->worldRect();
  auto fromTopLeft = [&](RectTransform* rt) {
    const Rect w = rt->worldRect();
    return Rect{w.x - gw.x, gw.yMax() - w.yMax(), w.width, w.height};
  };
  const Rect ra = fromTopLeft(a), rb = fromTopLeft(b);
  EXPECT_EQ(ra, c.a) << "A: " << ra.x << "," << ra.y << " " << ra.width << "x" << ra.height;
  EXPECT_EQ(rb, c.b) << "B: " << rb.x << "," << rb.y << " " << rb.width << "x" << rb.height;

  // The group's own preferred height: padding + the children's heights + one spacing.
  const float ha = c.controlH ? 60 : 40, hb = c.controlH ? 100 : 70;
  EXPECT_EQ(g->GetPreferredSize(1), 70 + ha + hb + 5);
}

// Inner area: x 10..280 (270 wide), y 30..360 (330 tall).
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroupTest,
    ::testing::Values(
        // Sizes kept; stacked from the top left.
        LayoutCase{"KeepSizes", false, false, false, false, TextAnchor::UpperLeft, {10, 30, 100, 40}, {10, 75, 150, 70}},
        // Sizes kept, centred across and the block centred down the free 330 - 115 = 215.
        LayoutCase{"KeepSizesMiddleCenter", false, false, false, false, TextAnchor::MiddleCenter,
                   {95, 137.5f, 100, 40}, {70, 182.5f, 150, 70}},
        // Preferred sizes; only B is flexible, so B takes the 330 - 165 = 165 left over.
        LayoutCase{"ControlSizes", true, true, false, false, TextAnchor::UpperLeft, {10, 30, 50, 60}, {10, 95, 80, 265}},
        // Force expand: full inner width, the spare height split between both.
        LayoutCase{"ControlAndExpand", true, true, true, true, TextAnchor::UpperLeft,
                   {10, 30, 270, 142.5f}, {10, 177.5f, 270, 182.5f}},
        // Aligned to the lower right with kept sizes.
        LayoutCase{"KeepSizesLowerRight", false, false, false, false, TextAnchor::LowerRight,
                   {180, 245, 100, 40}, {130, 290, 150, 70}}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST_F(UiTest, HorizontalGroupSharesARowEvenly) {
  // A skill bar: four buttons across a 440 x 100 bar, padding 10 all round, 10 between.
  GameObject* canvas = MakeCanvas();
  RectTransform* bar = MakeBox("SkillBar", canvas, {0, -500}, {440, 100});
  auto* g = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  g->padding = {10, 10, 10, 10};
  g->spacing = 10;
  std::vector<RectTransform*> buttons;
  for (int i = 0; i < 4; ++i) buttons.push_back(MakeBox("Skill" + std::to_string(i), bar->gameObject(), {0, 0}, {10, 10}));
  Step();
  const Rect b = bar->worldRect();
  for (int i = 0; i < 4; ++i) {
    const Rect r = buttons[i]->worldRect();
    EXPECT_NEAR(r.x, b.x + 10 + i * (97.5f + 10), 0.01f) << i;
    EXPECT_NEAR(r.width, 97.5f, 0.01f) << i;
    EXPECT_NEAR(r.y, b.y + 10, 0.01f) << i;
    EXPECT_NEAR(r.height, 80, 0.01f) << i;
  }
  // Kept sizes, centred: the row of 4 x 60 + 3 x 10 = 270 sits in the middle.
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  g->childAlignment = TextAnchor::MiddleCenter;
  for (RectTransform* rt : buttons) rt->SetSizeDelta({60, 60});
  Step();
  EXPECT_NEAR(buttons[0]->worldRect().x, b.center().x - 135, 0.01f);
  EXPECT_NEAR(buttons[3]->worldRect().xMax(), b.center().x + 135, 0.01f);
  EXPECT_NEAR(buttons[2]->worldRect().center().y, b.center().y, 0.01f);
  EXPECT_EQ(g->GetPreferredSize(0), 20 + 270);
  EXPECT_EQ(g->GetPreferredSize(1), 20 + 60);
}

TEST_F(UiTest, FitterGrowsAListOfLabelsAndTheCanvasKeepsItCurrent) {
  if (!Font::Get().valid()) GTEST_SKIP() << "DejaVu Sans is not installed";
  GameObject* canvas = MakeCanvas();
  RectTransform* list = MakeRect("List", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 0});
  auto* g = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  g->padding = {8, 8, 8, 8};
  g->spacing = 4;
  g->childForceExpandHeight = false;
  list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<Text*> labels;
  for (const char* s : {"One", "A label long enough to wrap onto a second line here", "Three"}) {
    auto* t = MakeBox(s, list->gameObject(), {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = 28;
    labels.push_back(t);
  }
  Step();
  const float line = Font::Get().LineHeight(28);
  // Widths come first, so the long label wraps at the inner width (284).
  const float wrapped = static_cast<float>(Text::WrapLines(labels[1]->text(), 28, FontStyle::Normal, 284).size());
  ASSERT_GE(wrapped, 2);
  EXPECT_NEAR(labels[1]->rectTransform()->rect().width, 284, 0.01f);
  EXPECT_NEAR(labels[1]->rectTransform()->rect().height, wrapped * line, 0.01f);
  EXPECT_NEAR(list->rect().height, 16 + (2 + wrapped) * line + 8, 0.01f);
  EXPECT_NEAR(list->worldRect().yMax(), 1260, 0.01f);  // grows downwards from its top pivot

  // A new entry: the rebuild shows it at once, before the frame's own layout.
  auto* t = MakeBox("Four", list->gameObject(), {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
  t->SetText("Four");
  t->fontSize = 28;
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_NEAR(list->rect().height, 16 + (3 + wrapped) * line + 12, 0.01f);
  EXPECT_NEAR(t->rectTransform()->worldRect().yMin(), 1260 - 8 - (3 + wrapped) * line - 12, 0.01f);
}

}  // namespace
}  // namespace uitest
