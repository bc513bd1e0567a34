// Battle sets: a small round arena with rocks, crystals and a far ridge, two torches, and a
// gradient sky with the sun, one per colour theme.
#include <cmath>

#include "story/Flame.h"
#include "story/art/ArtKit.h"
#include "story/art/BattleArt.h"

using namespace platform;

namespace storyart {

namespace {

Flame* Torch(Transform* parent, const std::string& name, Vector3 pos, const BattleTheme& t) {
  GameObject* root = Node(parent, name, pos);
  auto wood = Lit({0.3f, 0.2f, 0.12f, 1}, "TorchPost");
  Part(root->transform(), "Post", PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.16f, 1.6f, 0.16f}, {}, wood);
  Part(root->transform(), "Bowl", PrimitiveType::Cone, {0, 1.7f, 0}, {0.45f, 0.3f, 0.45f}, {180, 0, 0},
       Lit(t.rock, "TorchBowl"));
  Stream fire;
  fire.rate = 100;
  fire.lifetime = 0.6f;
  fire.speed = 1.6f;
  fire.size = 0.35f;
  fire.gravity = -0.2f;
  fire.angle = 10.0f;
  fire.radius = 0.12f;
  fire.color = t.torchFlame;
  fire.playOnAwake = true;
  ParticleSystem* ps = StreamEffect(root->transform(), "Fire", fire);
  ps->transform()->SetLocalPosition({0, 1.85f, 0});
  ps->transform()->SetLocalEulerAngles({-90, 0, 0});
  ps->colorOverLifetime.color = Gradient(Color::white(), Color{1.0f, 0.3f, 0.1f, 0.0f});
  GameObject* lightObj = Node(root->transform(), "Light", {0, 2.1f, 0});
  auto* light = lightObj->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = t.torchFlame;
  light->intensity = 2.2f;
  light->range = 6.0f;
  light->cullingMask = 1u << kBattleLayer;
  auto* flame = root->AddComponent<Flame>();
  flame->particle = ps;
  flame->light = light;
  return flame;
}

}  // namespace

::Scene* BuildBattleSet(int index, const BattleTheme& t, Vector3 origin) {
  GameObject* root = Engine::Current().scene().CreateTemplate("BattleSet" + std::to_string(index));
  root->transform()->SetPosition(origin);
  Transform* r = root->transform();
  auto ground = Lit(t.ground, "Ground");
  auto rock = Lit(t.rock, "Rock");
  auto accent = Glow(t.accent, {t.accent.r * 0.8f, t.accent.g * 0.8f, t.accent.b * 0.8f, 1}, "Accent");
  Color darker{t.ground.r * 0.6f, t.ground.g * 0.6f, t.ground.b * 0.6f, 1};

  Part(r, "Floor", PrimitiveType::Cylinder, {0, -0.1f, 1.5f}, {16.0f, 0.2f, 12.0f}, {}, Lit(darker, "FloorEdge"));
  Part(r, "Arena", PrimitiveType::Cylinder, {0, -0.05f, 0.5f}, {9.0f, 0.12f, 6.0f}, {}, ground);
  // Ring of standing stones behind the fighters.
  for (int i = 0; i < 7; ++i) {
    float a = 3.3f + i * 0.47f;
    float h = 1.2f + 0.9f * std::fabs(std::sin(i * 1.7f));
    Part(r, "Standing" + std::to_string(i), PrimitiveType::Cube, {6.0f * std::cos(a), h * 0.5f, 4.5f + 3.0f * std::sin(a + 3.14f)},
         {0.7f, h, 0.6f}, {0, a * 40.0f, 4.0f * std::sin(i * 2.3f)}, rock);
  }
  // Crystals that carry the theme's accent glow.
  const Vector3 crystals[] = {{-5.0f, 0, 3.0f}, {5.5f, 0, 2.5f}, {-3.2f, 0, 6.0f}, {3.8f, 0, 6.5f}};
  for (int i = 0; i < 4; ++i) {
    Transform* c = Node(r, "Crystals" + std::to_string(i), crystals[i])->transform();
    for (int k = 0; k < 3; ++k)
      Part(c, "Shard", PrimitiveType::Cone, {0.25f * (k - 1), 0.4f + 0.15f * k, 0.1f * k},
           {0.25f, 0.9f + 0.3f * k, 0.25f}, {0, 30.0f * k, 12.0f * (k - 1)}, accent);
  }
  // A far ridge under the horizon.
  for (int i = 0; i < 6; ++i)
    Part(r, "Ridge" + std::to_string(i), PrimitiveType::Cone, {-15.0f + 6.0f * i, 2.0f, 22.0f + 2.0f * (i % 2)},
         {9.0f, 5.0f + 2.0f * (i % 3), 6.0f}, {}, Lit(darker, "Ridge"));

  auto* set = root->AddComponent<::Scene>();
  set->Flame1 = Torch(r, "Torch1", {-4.2f, 0, 2.2f}, t);
  set->Flame2 = Torch(r, "Torch2", {4.4f, 0, 2.6f}, t);
  SetLayerRecursive(root);
  return set;
}

MaterialPtr BuildSky(const BattleTheme& t) {
  auto sky = Material::Create(ShaderKind::Sky);
  sky->SetName("Sky " + t.name);
  sky->SetColor("_TopColor", t.skyTop);
  sky->SetColor("_HorizonColor", t.skyHorizon);
  sky->SetColor("_BottomColor", t.skyBottom);
  sky->SetColor("_SunColor", t.sun);
  sky->SetFloat("_SunSize", 0.05f);
  return sky;
}

}  // namespace storyart
