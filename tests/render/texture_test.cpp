/*
 * Checks that a texture's pixels are the same whether painted at once or on first read, and that
 * they survive a PNG round trip through memory and through a file. Bad input must yield null
 * instead of a texture.
 */
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace platform;

namespace {

// A painted picture must come out exactly as if it had been painted at once, painted only once,
// and without a revision bump that would make the backend upload it twice.
TEST(Texture, PaintedPictureIsPaintedOnceWhenFirstRead) {
  auto paint = [](Texture2D& t) {
    // Neighbouring bytes differ, so shifted pixels would show; the cast wraps, e.g. i = 20 gives
    // 261, stored as 5.
    auto& px = t.mutablePixels();
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 13 + 1);
  };
  Texture2D eager(5, 3);
  paint(eager);
  int calls = 0;
  auto lazy = Texture2D::Painted(5, 3, [&](Texture2D& t) {
    ++calls;
    paint(t);
  });
  EXPECT_EQ(lazy->width(), 5);
  EXPECT_EQ(lazy->height(), 3);
  EXPECT_EQ(calls, 0);
  // Taken before the first pixels() call, which does the painting; read afterwards, it would hide
  // a bump.
  const uint32_t revision = lazy->revision();
  EXPECT_EQ(lazy->pixels(), eager.pixels());
  EXPECT_EQ(lazy->revision(), revision);
  EXPECT_EQ(lazy->EncodePNG(), eager.EncodePNG());
  EXPECT_EQ(calls, 1);
}

TEST(Texture, PngRoundTripKeepsPixelsAndRefusesJunk) {
  Texture2D t(3, 2);
  auto& px = t.mutablePixels();
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 11);
  std::vector<uint8_t> png = t.EncodePNG();
  ASSERT_GT(png.size(), 8u);
  // A PNG signature has the letters "PNG" from its second byte on.
  EXPECT_EQ(png[1], 'P');
  auto back = Texture2D::Decode(png.data(), png.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixels(), t.pixels());

  std::string error;
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Texture2D::Decode(junk, sizeof junk, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Texture2D::Decode(nullptr, 0, &error), nullptr);

  testsupport::TempDir dir;
  std::string path = dir.str() + "/pic.png";
  ASSERT_TRUE(t.WritePNG(path));
  auto loaded = Texture2D::Load(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels(), t.pixels());
  EXPECT_EQ(Texture2D::Load(dir.str() + "/missing.png", &error), nullptr);
  // The string still holds text from the earlier failures, so finding the file name proves that
  // Load wrote its own message.
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

}  // namespace
