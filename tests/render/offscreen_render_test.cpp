// Draws a small scene offscreen and looks at the picture: cubes in their colours, a number label
// and a glowing quad. Skipped only when no GL context can be made here at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"

using namespace platform;

namespace {

class OffscreenRenderTest : public testsupport::EngineTest {
 protected:
  Renderer* MakeRenderer() {
    auto& r = engine().Service<Renderer>();
    std::string error;
    if (!r.CreateOffscreen(&error)) return nullptr;
    return &r;
  }
  // How many pixels are within `tol` of a colour (0..255 channels).
  static int CountNear(const std::vector<uint8_t>& px, int r, int g, int b, int tol) {
    int n = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      if (std::abs(px[i] - r) <= tol && std::abs(px[i + 1] - g) <= tol && std::abs(px[i + 2] - b) <= tol) ++n;
    return n;
  }
  static std::string OutPath(const char* name) {
    const char* dir = std::getenv("VOLLEYRA_TEST_OUTPUT");
    std::filesystem::path p = dir ? dir : std::filesystem::temp_directory_path();
    return (p / name).string();
  }
};

GameObject* Cube(Vector3 pos, Color c, float size = 1.0f, int layer = 0) {
  auto mat = Material::Create(ShaderKind::Unlit, c);
  GameObject* go = CreatePrimitive(PrimitiveType::Cube, "Cube", nullptr, mat);
  go->transform()->SetPosition(pos);
  go->transform()->SetLocalScale({size, size, size});
  go->SetLayer(layer);
  return go;
}

TEST_F(OffscreenRenderTest, BoardLikeSceneShowsColoursLabelAndGlow) {
  Renderer* r = MakeRenderer();
  if (!r) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (no display, no EGL surfaceless)";

  GameObject* camGo = Make("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 8.0f;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {0.07f, 0.08f, 0.12f, 1};
  camGo->transform()->SetPosition({0, 0, -10});

  Cube({-2.5f, 3, 0}, {1, 0.2f, 0.2f}, 2.0f);   // red
  Cube({0, 3, 0}, {0.2f, 1, 0.2f}, 2.0f);       // green
  Cube({2.5f, 3, 0}, {0.2f, 0.3f, 1}, 2.0f);    // blue

  GameObject* label = Make("Number");
  label->transform()->SetPosition({0, 3, -1.1f});
  auto* tm = label->AddComponent<TextMesh>();
  tm->text = "27";
  tm->characterSize = 1.2f;
  tm->color = Color::white();
  tm->outlineWidth = 0.08f;

  auto glowMat = Material::Create(ShaderKind::Unlit, {0.3f, 0.1f, 0.4f});
  glowMat->SetColor("_EmissionColor", {0.9f, 0.5f, 1.0f});
  glowMat->EnableKeyword("_EMISSION");
  GameObject* glow = CreatePrimitive(PrimitiveType::Quad, "Glow", nullptr, glowMat);
  glow->transform()->SetPosition({0, -3, 0});
  glow->transform()->SetLocalScale({2, 2, 1});

  Step(2);
  r->RenderFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  std::string path = OutPath("volleyra_render_scene.png");
  ASSERT_TRUE(r->SaveScreenshot(path));

  // Not blank: the background and three cube colours all show in quantity.
  EXPECT_GT(CountNear(px, 18, 20, 31, 6), 100000);
  EXPECT_GT(CountNear(px, 255, 51, 51, 6), 5000);
  EXPECT_GT(CountNear(px, 51, 255, 51, 6), 5000);
  EXPECT_GT(CountNear(px, 51, 77, 255, 6), 5000);
  // The label is white on green, with a dark outline.
  int white = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 290; x < 430; ++x) {
      const uint8_t* p = &px[(y * w + x) * 4];
      if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white;
    }
  EXPECT_GT(white, 300);
  // The emissive quad glows brighter than its base colour and spills a halo around its edge.
  const uint8_t* centre = &px[((h / 2 + 3 * 80) * w + w / 2) * 4];  // 80 px per unit at size 8
  EXPECT_GT(centre[0], 0.3f * 255 + 100);
  const uint8_t* outside = &px[((h / 2 + 3 * 80) * w + w / 2 + 95) * 4];  // just right of the quad
  EXPECT_GT(outside[0] + outside[1] + outside[2], 18 + 20 + 31 + 30);
}

}  // namespace
