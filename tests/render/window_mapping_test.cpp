#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine_fixture.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

TEST(WindowMapping, LetterboxedCursorLandsOnTheLogicalScreen) {
  // A square 800 x 800 window: the 9:16 frame is 450 x 800 with 175 px bars each side.
  Rect frame{175, 0, 450, 800};
  Vector2 p;
  EXPECT_TRUE(WindowPointToScreen(175, 800, 800, 800, 800, 800, frame, p));
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.y, 0, 1e-3f);
  EXPECT_TRUE(WindowPointToScreen(400, 0, 800, 800, 800, 800, frame, p));
  EXPECT_NEAR(p.x, 360, 1e-3f);
  EXPECT_NEAR(p.y, 1280, 1e-3f);
  // On the bars: reported outside, clamped to the frame's edge.
  EXPECT_FALSE(WindowPointToScreen(20, 400, 800, 800, 800, 800, frame, p));
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.y, 640, 1e-3f);
  // A high-density display: the framebuffer has twice the pixels of the window's coordinates.
  Rect hidpi{350, 0, 900, 1600};
  EXPECT_TRUE(WindowPointToScreen(400, 400, 800, 800, 1600, 1600, hidpi, p));
  EXPECT_NEAR(p.x, 360, 1e-3f);
  EXPECT_NEAR(p.y, 640, 1e-3f);
}

class FrameFitTest : public testsupport::EngineTest {};

// Resizing through wide, flat, empty and oversized windows always leaves a whole 9:16 frame inside
// the window, and coming back to a size gives back the frame it had.
TEST_F(FrameFitTest, EveryWindowSizeKeepsTheWholePortraitFrame) {
  Renderer& r = engine().Service<Renderer>();
  r.SetOutputSize(540, 960);
  const Rect upright = r.frameRect();
  EXPECT_EQ(upright.x, 0);
  EXPECT_EQ(upright.width, 540);
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1280, 800}, {700, 400}, {2400, 200}, {0, 0}, {1, 1}, {0, 900}, {3840, 2160}, {390, 844}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    r.SetOutputSize(s.w, s.h);
    const Rect f = r.frameRect();
    const int ow = std::max(1, s.w), oh = std::max(1, s.h);
    ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.width) && std::isfinite(f.height));
    EXPECT_GE(f.width, 1);
    EXPECT_GE(f.height, 1);
    EXPECT_GE(f.x, 0);
    EXPECT_GE(f.y, 0);
    EXPECT_LE(f.x + f.width, ow + 1);  // a 1-pixel window still gets a 1-pixel frame
    EXPECT_LE(f.y + f.height, oh + 1);
    if (f.width >= 90) {
      EXPECT_NEAR(f.height / f.width, 16.0f / 9.0f, 0.02f);
    }
    // Touches on the middle of the window reach the middle of the logical screen.
    Vector2 p;
    EXPECT_TRUE(WindowPointToScreen(ow / 2.0, oh / 2.0, ow, oh, ow, oh, f, p));
    EXPECT_NEAR(p.x, Screen::width() / 2.0f, Screen::width() / f.width + 1e-3f);
    EXPECT_NEAR(p.y, Screen::height() / 2.0f, Screen::height() / f.height + 1e-3f);
  }
  r.SetOutputSize(540, 960);
  const Rect back = r.frameRect();
  EXPECT_EQ(back.x, upright.x);
  EXPECT_EQ(back.y, upright.y);
  EXPECT_EQ(back.width, upright.width);
  EXPECT_EQ(back.height, upright.height);
}

class WindowSmokeTest : public testsupport::EngineTest {};

TEST_F(WindowSmokeTest, OpensLetterboxesAndRunsFrames) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run to open a window)";
  WindowOptions o;
  o.width = 800;
  o.height = 800;
  std::string error;
  auto w = Window::Create(engine(), o, &error);
  if (!w) GTEST_SKIP() << "cannot open a window here: " << error;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w->PumpFrame());
  Rect f = engine().Service<Renderer>().frameRect();
  EXPECT_NEAR(f.height / f.width, 16.0f / 9.0f, 0.01f);
  EXPECT_GT(f.x, 0);  // bars at the sides of a square window
  bool asked = false;
  w->onCloseRequested = [&] {
    asked = true;
    w->Close();
  };
  w->RequestClose();  // as the close button does
  EXPECT_FALSE(w->PumpFrame());
  EXPECT_TRUE(asked);
}

}  // namespace
