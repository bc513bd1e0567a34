#include "platform/render/font.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/render/draw2d.h"
#include "platform/render/text_mesh.h"

using namespace platform;

namespace {

TEST(FontMetrics, EnglishAndVietnameseMeasureLikeTheirLetters) {
  Font& f = Font::Get();
  ASSERT_TRUE(f.valid()) << "DejaVu Sans missing (fonts-dejavu-core)";
  // Width scales with size, and an empty string is nothing.
  float w20 = f.MeasureWidth("Play again", 20), w40 = f.MeasureWidth("Play again", 40);
  EXPECT_GT(w20, 60);
  EXPECT_NEAR(w40, 2 * w20, 0.01f);
  EXPECT_EQ(f.MeasureWidth("", 30), 0);
  // Precomposed Vietnamese letters are real glyphs, as wide as their base letters give or take.
  float viet = f.MeasureWidth("Chơi lại", 20);
  float plain = f.MeasureWidth("Choi lai", 20);
  EXPECT_NEAR(viet, plain, plain * 0.15f);
  float ascii = f.MeasureWidth("ae", 20), marked = f.MeasureWidth("ắệ", 20);
  EXPECT_NEAR(marked, ascii, ascii * 0.1f);
  // Combining marks take no room of their own.
  EXPECT_NEAR(f.MeasureWidth("a\xCC\x81", 20), f.MeasureWidth("a", 20), 0.01f);
  // The widest line counts.
  EXPECT_NEAR(f.MeasureWidth("Hi\nPlay again", 20), w20, 0.01f);
  // Bold is wider.
  EXPECT_GT(Font::Get(FontStyle::Bold).MeasureWidth("Play again", 20), w20);
}

TEST(FontMetrics, BrokenUtf8IsReplacedNotOverrun) {
  std::string bad = "ok\xE1\xBA";  // cut in the middle of a three-byte letter
  size_t i = 2;
  EXPECT_EQ(DecodeUtf8(bad, i), 0xFFFDu);
  EXPECT_GT(Font::Get().MeasureWidth(bad, 20), Font::Get().MeasureWidth("ok", 20));
}

TEST(FontLayout, GlyphsAlignAndStackLines) {
  Font& f = Font::Get();
  std::vector<GlyphQuad> quads;
  float w = 0, h = 0;
  f.Layout("10\n7", 50, 0.5f, quads, &w, &h);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_NEAR(h, 2 * f.LineHeight(50), 1e-3f);
  EXPECT_NEAR(w, f.MeasureWidth("10", 50), 1e-3f);
  // "7" sits on the second line, centred under "10".
  EXPECT_GT(quads[2].y0, quads[0].y1 - 1);
  float mid7 = (quads[2].x0 + quads[2].x1) / 2;
  EXPECT_NEAR(mid7, w / 2, w * 0.15f);
  for (const auto& q : quads) {
    EXPECT_LT(q.u0, q.u1);
    EXPECT_LT(q.v0, q.v1);
  }
}

class TextMeshTest : public testsupport::EngineTest {};

TEST_F(TextMeshTest, SizeFollowsCharacterSizeAndFontSize) {
  auto* t = Make("Label")->AddComponent<TextMesh>();
  t->text = "88";
  Vector2 base = t->localSize();
  t->characterSize = 0.5f;
  EXPECT_NEAR(t->localSize().x, base.x * 0.5f, 1e-4f);
  t->fontSize = 20;  // twice the default 10
  EXPECT_NEAR(t->localSize().x, base.x, 1e-4f);
}

TEST(Draw2DRecord, BatchesByTextureAndClip) {
  Draw2D d;
  auto tex = std::make_shared<Texture2D>(4, 4);
  d.RoundedRect({0, 0, 100, 50}, 10, Color::white());
  d.Text("Hello", {0, 0, 200, 40}, 24, Color::white());
  d.Image({0, 0, 32, 32}, tex);
  EXPECT_EQ(d.batches().size(), 1u);  // shapes, text and one picture share a draw
  d.Image({0, 0, 32, 32}, std::make_shared<Texture2D>(2, 2));
  EXPECT_EQ(d.batches().size(), 2u);
  d.PushClip({10, 10, 50, 50});
  d.PushClip({40, 40, 100, 100});
  d.RoundedRect({0, 0, 10, 10}, 0, Color::white());
  EXPECT_EQ(d.batches().back().clip, (Rect{40, 40, 20, 20}));  // nested clips intersect
  d.PopClip();
  d.PopClip();
  d.RoundedRect({0, 0, 0, 10}, 0, Color::white());  // empty: nothing recorded
  size_t verts = d.vertices().size();
  d.RoundedRect({0, 0, 10, 10}, 0, Color::clear());
  EXPECT_EQ(d.vertices().size(), verts);
  EXPECT_EQ(d.vertices().size() % 6, 0u);
  d.Clear();
  EXPECT_TRUE(d.empty());
}

}  // namespace
