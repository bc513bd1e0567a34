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

  Cube({40, 3, 0}, Color::white());   // far off to the side: not drawn
  Cube({0, 3, -20}, Color::white());  // behind the camera

  Step(2);
  r->RenderFrame();
  EXPECT_EQ(r->stats().culled, 2);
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

namespace {

TEST_F(OffscreenRenderTest, BattleBandBoardAndUiDrawInDepthOrder) {
  Renderer* r = MakeRenderer();
  if (!r) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (no display, no EGL surfaceless)";

  // Battle: perspective camera in the top third, sky and sun behind a lit hero and monster.
  auto& settings = engine().Service<RenderSettings>();
  settings.skybox->SetColor("_TopColor", {0.10f, 0.25f, 0.60f});
  settings.skybox->SetColor("_HorizonColor", {0.95f, 0.60f, 0.40f});
  GameObject* sunGo = Make("Sun");
  auto* sun = sunGo->AddComponent<Light>();
  sun->color = {1, 0.9f, 0.7f};
  sun->cullingMask = 1u << 0;
  sunGo->transform()->SetRotation(Quaternion::Euler(20, 200, 0));
  settings.sun = sun;

  GameObject* battleCam = Make("Battle Camera");
  auto* bc = battleCam->AddComponent<Camera>();
  bc->rect = {0, 2.0f / 3.0f, 1, 1.0f / 3.0f};
  bc->fieldOfView = 40;
  bc->depth = 0;
  bc->cullingMask = 1u << 0;
  battleCam->transform()->SetPosition({0, 2, -8});
  battleCam->transform()->SetRotation(Quaternion::Euler(8, 0, 0));

  auto heroMat = Material::Create(ShaderKind::Lit, {0.9f, 0.8f, 0.3f});
  GameObject* hero = CreatePrimitive(PrimitiveType::Cylinder, "Hero", nullptr, heroMat);
  hero->transform()->SetPosition({-2.5f, 0.5f, 0});
  auto monsterMat = Material::Create(ShaderKind::Lit, {0.5f, 0.1f, 0.6f});
  monsterMat->SetColor("_EmissionColor", {0.4f, 0.0f, 0.5f});
  monsterMat->EnableKeyword("_EMISSION");
  GameObject* monster = CreatePrimitive(PrimitiveType::Sphere, "Monster", nullptr, monsterMat);
  monster->transform()->SetPosition({2.5f, 1, 1});
  monster->transform()->SetLocalScale({2, 2, 2});
  GameObject* ground = CreatePrimitive(PrimitiveType::Cube, "Ground", nullptr,
                                       Material::Create(ShaderKind::Lit, {0.35f, 0.3f, 0.25f}));
  ground->transform()->SetPosition({0, -0.25f, 2});
  ground->transform()->SetLocalScale({14, 0.5f, 8});

  GameObject* fx = Make("Sparks");
  fx->transform()->SetPosition({0, 1, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->main.startSpeed = 2.0f;
  ps->main.startSize = 0.3f;
  ps->main.startLifetime = 2.0f;
  ps->main.startColor = Color{1, 0.6f, 0.2f};
  ps->emission.rateOverTime = 60;
  ps->shape.shapeType = ParticleSystemShapeType::Sphere;
  ps->shape.radius = 0.3f;

  // Board: orthographic camera below, its own layer, unlit bricks.
  GameObject* boardCam = Make("Board Camera");
  auto* oc = boardCam->AddComponent<Camera>();
  oc->orthographic = true;
  oc->orthographicSize = 6.4f;
  oc->rect = {0, 0, 1, 2.0f / 3.0f};
  oc->depth = 1;
  oc->cullingMask = 1u << 8;
  oc->clearFlags = CameraClearFlags::SolidColor;
  oc->backgroundColor = {0.06f, 0.07f, 0.10f};
  boardCam->transform()->SetPosition({0, 0, -10});
  for (int i = 0; i < 4; ++i) {
    GameObject* b = Cube({-3.0f + i * 2.0f, 2, 0}, Color::Lerp({1, 0.5f, 0.1f}, {0.2f, 0.6f, 1}, i / 3.0f), 1.8f, 8);
    GameObject* l = Make("n", b->transform());
    l->SetLayer(8);
    l->transform()->SetLocalPosition({0, 0, -0.6f});
    auto* t = l->AddComponent<TextMesh>();
    t->text = std::to_string(10 + i * 17);
    t->characterSize = 0.45f;
    t->outlineWidth = 0.08f;
  }
  GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", nullptr, Material::Create(ShaderKind::Unlit));
  ball->SetLayer(8);
  ball->transform()->SetPosition({0, -5, 0});
  ball->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});

  // UI over both: a panel with Vietnamese text and a button.
  auto picture = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = &picture->mutablePixels()[(y * 8 + x) * 4];
      bool top = y < 4;  // first rows are the top of the picture
      p[0] = top ? 255 : 0;
      p[1] = top ? 0 : 255;
      p[2] = 0;
      p[3] = 255;
    }
  picture->smooth = false;
  picture->Apply();
  r->AddOverlay([picture](Draw2D& d) {
    d.Image({600, 1180, 80, 80}, picture);
    // Clipped: only the left half of this bar shows.
    d.PushClip({40, 1200, 100, 60});
    d.RoundedRect({40, 1200, 200, 40}, 8, {0.2f, 0.9f, 1.0f, 1});
    d.PopClip();
    d.RoundedRect({60, 40, 600, 120}, 24, {0.1f, 0.1f, 0.15f, 0.85f}, 4, {1, 0.8f, 0.2f, 1});
    d.Text("Chơi tiếp — Điểm: 1.234", {60, 40, 600, 120}, 40, Color::white(), 0.5f, 0.5f, FontStyle::Bold, 3,
           {0, 0, 0, 1});
  });

  Step(30);
  r->RenderFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  ASSERT_TRUE(r->SaveScreenshot(OutPath("volleyra_render_layers.png")));
  EXPECT_EQ(r->stats().cameras, 2);
  EXPECT_GT(r->stats().particles, 20);

  auto at = [&](int x, int yFromTop) { return &px[(yFromTop * w + x) * 4]; };
  // Top band: the sky's warm horizon or blue top, not the board's dark backdrop.
  const uint8_t* sky = at(40, 30);
  EXPECT_GT(sky[2] + sky[0], 120);
  // Board backdrop in the lower part, between bricks.
  const uint8_t* board = at(360, 700);
  EXPECT_NEAR(board[0], 15, 6);
  EXPECT_NEAR(board[2], 26, 6);
  // The UI panel border (gold) lies over the board near the bottom.
  const uint8_t* border = at(360, 1280 - 42);
  EXPECT_GT(border[0], 200);
  EXPECT_GT(border[1], 150);
  // The picture keeps its rows the right way up: red on top, green below.
  EXPECT_GT(at(640, 1280 - 1250)[0], 200);
  EXPECT_GT(at(640, 1280 - 1190)[1], 200);
  // The clip cuts the bar at x = 140.
  const uint8_t* in = at(120, 1280 - 1220);
  const uint8_t* out = at(170, 1280 - 1220);
  EXPECT_GT(in[2], 200);
  EXPECT_LT(in[0], 100);
  EXPECT_GT(std::abs(out[0] - in[0]) + std::abs(out[1] - in[1]) + std::abs(out[2] - in[2]), 150);
}

}  // namespace

namespace {

class VertexColourRenderTest : public OffscreenRenderTest {};

// One white material over two quads: the one whose vertices are coloured draws in their colour, the
// plain one keeps the material's white (a mesh without colours must not go black).
TEST_F(VertexColourRenderTest, VertexColoursTintTheBaseColour) {
  Renderer* r = MakeRenderer();
  if (!r) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (no display, no EGL surfaceless)";
  GameObject* camGo = Make("Main Camera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 8.0f;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();
  camGo->transform()->SetPosition({0, 0, -10});

  auto white = Material::Create(ShaderKind::Unlit, Color::white());
  auto tinted = Mesh::Create(PrimitiveType::Quad);
  tinted->colors.assign(tinted->vertices.size(), Color{1.0f, 0.5f, 0.0f, 1});
  tinted->MarkChanged();
  GameObject* a = Make("Tinted");
  a->AddComponent<MeshFilter>(tinted);
  a->AddComponent<MeshRenderer>()->SetSharedMaterial(white);
  a->transform()->SetPosition({-3, 0, 0});
  a->transform()->SetLocalScale({4, 4, 1});
  GameObject* b = CreatePrimitive(PrimitiveType::Quad, "Plain", nullptr, white);
  b->transform()->SetPosition({3, 0, 0});
  b->transform()->SetLocalScale({4, 4, 1});

  Step(1);
  r->RenderFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_GT(CountNear(px, 255, 128, 0, 6), 50000);
  EXPECT_GT(CountNear(px, 255, 255, 255, 6), 50000);
}

}  // namespace

namespace {

class FaceCullingRenderTest : public OffscreenRenderTest {};

// A camera inside solids sees none of their inner faces, a mirrored solid (negative scale) included,
// while a flat quad shows from behind too: only closed meshes drop the faces turned away.
TEST_F(FaceCullingRenderTest, SolidsShowOnlyOuterFacesFlatShapesBothSides) {
  Renderer* r = MakeRenderer();
  if (!r) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (no display, no EGL surfaceless)";
  GameObject* camGo = Make("Main Camera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 60;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black();

  Cube({0, 0, 0}, {1, 0, 0}, 4.0f);
  Cube({0, 0, 0}, {0, 0, 1}, 3.0f)->transform()->SetLocalScale({-3, 3, 3});
  GameObject* quad =
      CreatePrimitive(PrimitiveType::Quad, "Back", nullptr, Material::Create(ShaderKind::Unlit, {0, 1, 0}));
  quad->transform()->SetPosition({0, 0, 6});
  quad->transform()->SetLocalScale({3, 3, 1});
  quad->transform()->SetRotation(Quaternion::Euler(0, 180, 0));

  Step(1);
  r->RenderFrame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(CountNear(px, 255, 0, 0, 40), 0) << "the outer cube's inside faces were drawn";
  EXPECT_EQ(CountNear(px, 0, 0, 255, 40), 0) << "the mirrored cube's inside faces were drawn";
  EXPECT_GT(CountNear(px, 0, 255, 0, 40), 1000) << "the quad seen from behind vanished";
}

}  // namespace
