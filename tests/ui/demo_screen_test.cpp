// A small screen drawn offscreen and written as PNG: a panel with a title, two buttons, a slider
// and a scroll list. Skipped only when no GL context can be made here at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/renderer.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

std::string OutPath(const char* name) {
  const char* dir = std::getenv("VOLLEYRA_TEST_OUTPUT");
  std::filesystem::path p = dir ? dir : std::filesystem::temp_directory_path();
  return (p / name).string();
}

// Pixel at canvas coordinates (origin bottom-left) in top-row-first RGBA.
Color PixelAt(const std::vector<uint8_t>& px, int w, int h, int x, int y) {
  const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
  return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, px[i + 3] / 255.0f};
}

bool Near(Color a, Color b, float tol = 0.04f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class DemoScreenTest : public UiTest {
 protected:
  Text* Label(GameObject* parent, const std::string& s, float size, TextAnchor align, Color c = UiStyle::text) {
    RectTransform* rt = MakeRect(s, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    t->alignment = align;
    t->color = c;
    t->raycastTarget = false;
    return t;
  }
  Button* RoundButton(GameObject* parent, const std::string& caption, Vector2 center, Color c) {
    Button* b = MakeButton(caption + " Button", parent, center, {240, 88}, nullptr);
    auto* img = b->GetComponent<Image>();
    img->color = c;
    img->cornerRadius = UiStyle::buttonRadius;
    Label(b->gameObject(), caption, 34, TextAnchor::MiddleCenter)->fontStyle = FontStyle::Bold;
    return b;
  }
};

TEST_F(DemoScreenTest, RendersPanelTitleButtonsSliderAndList) {
  Renderer& r = engine().Service<Renderer>();
  std::string error;
  if (!r.CreateOffscreen(&error)) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;

  const Color backdropColor = UiStyle::backdrop;
  const Color panelColor = UiStyle::panel;
  const Color playColor = UiStyle::primary;
  const Color shopColor = UiStyle::secondary;

  GameObject* canvas = MakeCanvas();
  MakeRect("Backdrop", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
      ->gameObject()->AddComponent<Image>()->color = backdropColor;

  // The panel: 600 x 1000 centred, with a thin light rim.
  Image* panel = MakePanel("Panel", canvas, {0, 0}, {600, 1000}, panelColor);
  panel->cornerRadius = UiStyle::panelRadius;
  panel->borderWidth = 3;
  panel->borderColor = UiStyle::panelRim;
  GameObject* p = panel->gameObject();

  RectTransform* titleRt = MakeRect("Title", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-60, 80});
  auto* title = titleRt->gameObject()->AddComponent<Text>();
  title->SetText("Volleyra");
  title->fontSize = 64;
  title->fontStyle = FontStyle::Bold;
  title->alignment = TextAnchor::MiddleCenter;
  title->color = UiStyle::title;
  title->outlineWidth = 2;
  RectTransform* subRt = MakeRect("Subtitle", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, -125}, {-60, 44});
  auto* sub = subRt->gameObject()->AddComponent<Text>();
  sub->SetText("Ch\xC6\xA1i ngay \xE2\x80\x94 Play now");  // "Chơi ngay — Play now"
  sub->fontSize = 30;
  sub->alignment = TextAnchor::MiddleCenter;
  sub->color = UiStyle::mutedText;

  // A coin icon from a texture: a gold disc with a darker lower half, so the picture's
  // orientation shows (the first texture row is its top).
  auto coin = std::make_shared<Texture2D>(64, 64);
  auto& cp = coin->mutablePixels();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = x - 31.5f, dy = y - 31.5f;
      const bool in = dx * dx + dy * dy <= 30 * 30;
      uint8_t* px = &cp[(static_cast<size_t>(y) * 64 + x) * 4];
      const bool top = y < 32;
      px[0] = top ? 255 : 190;
      px[1] = top ? 214 : 120;
      px[2] = top ? 77 : 20;
      px[3] = in ? 255 : 0;
    }
  coin->Apply();
  Image* icon = MakePanel("Coin", p, {220, 430}, {64, 64}, Color::white());
  icon->sprite = coin;
  icon->raycastTarget = false;

  // An arrow drawn pointing up in its picture, turned to point down (as the tutorial hand does).
  auto arrow = std::make_shared<Texture2D>(32, 32);
  auto& ap = arrow->mutablePixels();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool in = std::abs(x - 15.5f) <= y * 0.5f;  // apex on the top row, base on the bottom
      uint8_t* px = &ap[(static_cast<size_t>(y) * 32 + x) * 4];
      px[0] = 120, px[1] = 220, px[2] = 255, px[3] = in ? 255 : 0;
    }
  arrow->Apply();
  Image* pointer = MakePanel("Arrow", p, {-220, 430}, {48, 48}, Color::white());
  pointer->sprite = arrow;
  pointer->raycastTarget = false;
  pointer->transform()->SetLocalEulerAngles({0, 0, 180});

  RoundButton(p, "Play", {-135, 220}, playColor);
  RoundButton(p, "Shop", {135, 220}, shopColor);

  // Health bar: 70 %.
  RectTransform* barRt = MakeBox("Health", p, {0, 110}, {520, 36});
  auto* bar = barRt->gameObject()->AddComponent<Slider>();
  bar->SetMaxValue(10);
  bar->SetValue(7);
  bar->cornerRadius = 18;
    bar->interactable = false;

  // The list: 520 x 540 near the bottom, 12 rows.
  RectTransform* viewRt = MakeRect("List", p, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {520, 540});
  auto* viewImg = viewRt->gameObject()->AddComponent<Image>();
  viewImg->color = UiStyle::inset;
  viewImg->cornerRadius = 20;
  auto* scroll = viewRt->gameObject()->AddComponent<ScrollRect>();
  RectTransform* viewport = MakeRect("Viewport", viewRt->gameObject(), {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
  viewport->SetOffsetMin({8, 8});
  viewport->SetOffsetMax({-8, -8});
  RectTransform* content = MakeRect("Content", viewport->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {6, 6, 6, 6};
  group->spacing = 8;
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  const char* names[] = {"Laser", "Bomb", "Double damage", "Extra ball", "Coins", "Grid up",
                         "Tia laze", "Bom", "S\xC3\xA1t th\xC6\xB0\xC6\xA1ng x2", "Th\xC3\xAAm b\xC3\xB3ng", "V\xC3\xA0ng", "N\xC3\xA2ng l\xC6\xB0\xE1\xBB\x9Bi"};
  for (int i = 0; i < 12; ++i) {
    Image* row = MakePanel(names[i], content->gameObject(), {0, 0}, {10, 76},
                           i % 2 ? Color{0.17f, 0.19f, 0.27f, 1} : Color{0.15f, 0.17f, 0.24f, 1});
    row->cornerRadius = UiStyle::rowRadius;
    Text* t = Label(row->gameObject(), names[i], 30, TextAnchor::MiddleLeft);
    t->rectTransform()->SetOffsetMin({24, 0});
    Text* price = Label(row->gameObject(), std::to_string(50 * (i + 1)) + " G", 30, TextAnchor::MiddleRight,
                        UiStyle::gold);
    price->rectTransform()->SetOffsetMax({-24, 0});
  }
  scroll->content = content;
  scroll->viewport = viewport;
  Step(2);
  scroll->SetVerticalNormalizedPosition(0.25f);  // scrolled down to the Vietnamese rows

  Step(2);
  r.RenderFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r.ReadPixels(px, w, h));
  ASSERT_EQ(w, 720);
  ASSERT_EQ(h, 1280);
  const std::string path = OutPath("volleyra_ui_demo.png");
  ASSERT_TRUE(r.SaveScreenshot(path));
  std::cout << "demo screen: " << path << "\n";

  // Backdrop outside the panel, the panel inside, both buttons in their colours, the bar's fill
  // at its left and its track at its right end.
  EXPECT_TRUE(Near(PixelAt(px, w, h, 20, 20), backdropColor));
  EXPECT_TRUE(Near(PixelAt(px, w, h, 75, 640), panelColor));
  const Rect play = GameObject::Find("Play Button")->GetComponent<RectTransform>()->worldRect();
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(play.x + 20), static_cast<int>(play.center().y)), playColor));
  const Rect shop = GameObject::Find("Shop Button")->GetComponent<RectTransform>()->worldRect();
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(shop.xMax() - 20), static_cast<int>(shop.center().y)), shopColor));
  const Rect br = barRt->worldRect();
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(br.x + 30), static_cast<int>(br.center().y)), bar->fillColor));
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(br.xMax() - 30), static_cast<int>(br.center().y)), bar->color));
  // Rounded corners: the panel's very corner pixel shows the backdrop.
  const Rect pr = panel->rectTransform()->worldRect();
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(pr.x + 2), static_cast<int>(pr.y + 2)), backdropColor));
  // The list is clipped: just below the list box nothing of the rows leaks out.
  const Rect lr = viewRt->worldRect();
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(lr.center().x), static_cast<int>(lr.y - 6)), panelColor));
  // The sprite is upright: gold on top, darker below, clear at its corner.
  const Rect ir = icon->rectTransform()->worldRect();
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(ir.center().x), static_cast<int>(ir.yMax() - 12)), {1, 0.84f, 0.3f, 1}, 0.05f));
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(ir.center().x), static_cast<int>(ir.y + 12)), {0.745f, 0.47f, 0.08f, 1}, 0.05f));
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(ir.x + 2), static_cast<int>(ir.y + 2)), panelColor));
  // The arrow points down: its wide end is now at the top.
  const Rect arr = pointer->rectTransform()->worldRect();
  const Color arrowColor{120 / 255.0f, 220 / 255.0f, 1, 1};
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(arr.x + 6), static_cast<int>(arr.yMax() - 4)), arrowColor, 0.06f));
  EXPECT_TRUE(Near(PixelAt(px, w, h, static_cast<int>(arr.x + 6), static_cast<int>(arr.y + 4)), panelColor));
  // The title is drawn: bright yellow pixels inside its box.
  const Rect tr = titleRt->worldRect();
  int yellow = 0;
  for (int y = static_cast<int>(tr.y); y < static_cast<int>(tr.yMax()); ++y)
    for (int x = static_cast<int>(tr.x); x < static_cast<int>(tr.xMax()); ++x)
      yellow += Near(PixelAt(px, w, h, x, y), title->color, 0.1f);
  EXPECT_GT(yellow, 500);
}

}  // namespace
}  // namespace uitest
