// Labels measure with the same font the renderer draws with, headless: English and Vietnamese
// widths, wrapping inside the box and best fit.
#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (!Font::Get().valid()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    canvas = MakeCanvas();
  }
  Text* Label(const std::string& s, float size, Vector2 box) {
    auto* t = MakeBox("Label", canvas, {0, 0}, box)->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    return t;
  }
  GameObject* canvas = nullptr;
};

TEST_F(TextTest, PreferredWidthOfEnglishAndVietnamese) {
  Text* en = Label("Continue", 40, {600, 60});
  Text* vi = Label("Ti\xE1\xBA\xBFp t\xE1\xBB\xA5" "c", 40, {600, 60});  // "Tiếp tục"
  Text* viPlain = Label("Tiep tuc", 40, {600, 60});

  const float wEn = en->preferredWidth();
  const float wVi = vi->preferredWidth();
  // Eight letters of DejaVu Sans at 40 px: roughly 0.5 to 0.7 em each.
  EXPECT_GT(wEn, 8 * 40 * 0.45f);
  EXPECT_LT(wEn, 8 * 40 * 0.75f);
  // Accented letters advance like their base letters: each code point is measured once, not
  // once per UTF-8 byte (a per-byte measure would add four phantom glyphs here).
  EXPECT_NEAR(wVi, viPlain->preferredWidth(), viPlain->preferredWidth() * 0.03f);
  // Widths scale with the size, and bold is wider.
  vi->fontSize = 80;
  EXPECT_NEAR(vi->preferredWidth(), 2 * wVi, 1.0f);
  en->fontStyle = FontStyle::Bold;
  EXPECT_GT(en->preferredWidth(), wEn);
  // A label's preferred width does not depend on its box.
  EXPECT_EQ(Label("Continue", 40, {50, 60})->preferredWidth(), wEn);
}

TEST_F(TextTest, WrapsInsideTheBoxAndBestFitShrinks) {
  const std::string sentence =
      "B\xE1\xBA\xA1n kh\xC3\xB4ng \xC4\x91\xE1\xBB\xA7 ti\xE1\xBB\x81n \xC4\x91\xE1\xBB\x83 mua v\xE1\xBA\xADt ph\xE1\xBA\xA9m n\xC3\xA0y";
  Text* t = Label(sentence, 32, {260, 400});
  const float lineHeight = Font::Get().LineHeight(32);
  const auto lines = Text::WrapLines(sentence, 32, FontStyle::Normal, 260);
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (const auto& l : lines) {
    EXPECT_LE(Font::Get().MeasureWidth(l, 32), 260.0f) << l;
    joined += l;
  }
  // Nothing lost but the spaces at the breaks.
  EXPECT_EQ(joined.size() + lines.size() - 1, sentence.size());
  EXPECT_NEAR(t->preferredHeight(), lines.size() * lineHeight, 0.01f);

  // Explicit line breaks always break; overflow does not wrap.
  t->SetText("One\nTwo");
  t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  EXPECT_NEAR(t->preferredHeight(), 2 * lineHeight, 0.01f);

  // A word wider than the box is cut rather than left sticking out.
  for (const auto& l : Text::WrapLines("Supercalifragilistic", 40, FontStyle::Normal, 120))
    EXPECT_LE(Font::Get().MeasureWidth(l, 40), 120.0f) << l;

  // Best fit picks the largest size that fits the box.
  Text* fit = Label("Survival", 80, {150, 60});
  fit->resizeTextForBestFit = true;
  fit->resizeTextMinSize = 10;
  fit->resizeTextMaxSize = 80;
  const float size = fit->EffectiveFontSize();
  EXPECT_LT(size, 80);
  EXPECT_GE(size, 10);
  EXPECT_LE(Font::Get().MeasureWidth("Survival", size), 150.0f);
  EXPECT_GT(Font::Get().MeasureWidth("Survival", size + 2), 150.0f);
}

TEST_F(TextTest, DrawsAlignedInTheWorldRectangle) {
  Text* t = Label("Play", 40, {300, 80});
  t->alignment = TextAnchor::MiddleCenter;
  t->color = {1, 0.9f, 0.2f, 1};
  Step();
  RecordingPainter p;
  engine().Service<CanvasRegistry>().Draw(p);
  ASSERT_EQ(p.ops.size(), 1u);
  EXPECT_EQ(p.ops[0].kind, RecordingPainter::Op::Text);
  EXPECT_EQ(p.ops[0].text, "Play");
  EXPECT_EQ(p.ops[0].r, (Rect{210, 600, 300, 80}));
  EXPECT_EQ(p.ops[0].color, t->color);
}

}  // namespace
}  // namespace uitest
