#include <gtest/gtest.h>

#include <cstdlib>

#include "engine_fixture.h"
#include "platform/render/renderer.h"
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
