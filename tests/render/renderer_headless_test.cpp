/*
 * Steps the engine without a graphics context and checks that overlays are not called, queued 2D
 * shapes do not accumulate, and reading pixels or saving a screenshot reports failure.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

using namespace platform;

namespace {

class HeadlessRendererTest : public testsupport::EngineTest {};

TEST_F(HeadlessRendererTest, WithoutAContextNothingDrawsAndNothingPilesUp) {
  auto& r = engine().Service<Renderer>();
  EXPECT_FALSE(r.hasContext());
  EXPECT_STREQ(r.contextKind(), "none");
  int overlayCalls = 0;
  r.AddOverlay([&](Draw2D&) { ++overlayCalls; });
  Make("Cam")->AddComponent<Camera>();
  CreatePrimitive(PrimitiveType::Cube);
  for (int i = 0; i < 5; ++i) {
    // Queued anew before every step; if frames without a context kept the list, it would not be
    // empty at the end.
    r.draw2D().RoundedRect({0, 0, 10, 10}, 2, Color::white());
    Step();
  }
  r.RenderFrame();
  EXPECT_EQ(overlayCalls, 0);
  EXPECT_TRUE(r.draw2D().empty());
  std::vector<uint8_t> px;
  int w, h;
  EXPECT_FALSE(r.ReadPixels(px, w, h));
  std::string error;
  EXPECT_FALSE(r.SaveScreenshot("/nonexistent/x.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
