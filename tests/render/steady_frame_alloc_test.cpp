// A steady frame of a busy board allocates nothing on the C++ heap in the renderer: every list it
// fills is kept from frame to frame. (The GL driver's own memory is not counted.)
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "engine_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"

// Sanitizers bring their own allocator; counting is trusted in plain builds only.
#if !defined(__SANITIZE_ADDRESS__)
#define VOLLEYRA_COUNT_ALLOCATIONS 1
#endif

using namespace platform;

namespace {

class SteadyFrameTest : public testsupport::EngineTest {};

TEST_F(SteadyFrameTest, DrawingABusyBoardAllocatesNothing) {
#ifndef VOLLEYRA_COUNT_ALLOCATIONS
  GTEST_SKIP() << "allocations are not counted under a sanitizer";
#endif
  auto& r = engine().Service<Renderer>();
  if (!r.CreateOffscreen()) GTEST_SKIP() << "no OpenGL context here";
  GameObject* camGo = Make("Cam");
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 6.4f;
  camGo->transform()->SetPosition({3, -3, -10});
  auto glow = Material::Create(ShaderKind::Lit, Color::red());
  glow->SetColor("_EmissionColor", Color::red());
  glow->EnableKeyword("_EMISSION");
  for (int i = 0; i < 56; ++i) {
    GameObject* b = CreatePrimitive(PrimitiveType::Cube, "Brick", nullptr, i % 7 ? nullptr : glow);
    b->transform()->SetPosition({static_cast<float>(i % 7), -static_cast<float>(i / 7), 0});
    auto* t = Make("n", b->transform())->AddComponent<TextMesh>();
    t->text = std::to_string(i + 1);
    t->characterSize = 0.4f;
  }
  for (int i = 0; i < 100; ++i) {
    GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball");
    ball->transform()->SetPosition({i * 0.07f, -7, 0});
    ball->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
  }
  auto* ps = Make("FX")->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 0;
  ps->main.maxParticles = 50;
  ps->main.startLifetime = 100.0f;
  ps->Emit(50);
  r.AddOverlay([](Draw2D& d) {
    d.RoundedRect({10, 10, 200, 60}, 12, Color::white());
    d.Text("Score 120", {10, 10, 200, 60}, 30, Color::black(), 0.5f, 0.5f);
  });
  for (int i = 0; i < 3; ++i) r.RenderFrame();  // first frames fill the lists and the glyph cache

  alloccount::Reset();
  {
    alloccount::Scope counting;
    for (int i = 0; i < 5; ++i) r.RenderFrame();
  }
  EXPECT_EQ(alloccount::Count(), 0);
  EXPECT_GT(r.stats().instances, 150);
}

}  // namespace
