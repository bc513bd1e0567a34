// Battle sets: a small round arena with rocks, crystals and a far ridge, two torches, and a
// gradient sky with the sun, one per colour theme.
#include <cmath>

#include "story/Flame.h"
#include "story/art/ArtKit.h"
#include "story/art/BattleArt.h"

using namespace platform;

namespace storyart {

namespace {

Color Mix(Color a, Color b, float k) { return Color::Lerp(a, b, k); }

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
  // Worn patches on the arena floor, so it reads as ground and not as a plate.
  auto patch = Lit(Mix(t.ground, t.rock, 0.35f), "GroundPatch");
  for (int i = 0; i < 6; ++i) {
    const float a = i * 1.05f + 0.4f;
    Part(r, "Patch" + std::to_string(i), PrimitiveType::Cylinder,
         {2.6f * std::cos(a) * (0.6f + 0.15f * (i % 3)), 0.02f, 0.5f + 1.6f * std::sin(a)},
         {1.4f + 0.5f * (i % 2), 0.04f, 0.9f + 0.3f * (i % 3)}, {0, a * 50.0f, 0}, patch);
  }
  // Rocks behind the fighters: each a heap of a few tilted blocks in two tones, one mesh apiece.
  auto rockDark = Lit(Mix(t.rock, Color::black(), 0.35f), "RockShade");
  // One heap mesh for all of them (one batch); each is turned and sized its own way.
  MeshBuilder heap;
  heap.Add(PrimitiveType::Cube, {0, 0.5f, 0}, {0.8f, 1.0f, 0.7f}, {5.0f, 10.0f, 5.0f});
  heap.Add(PrimitiveType::Cube, {0.45f, 0.25f, 0.15f}, {0.55f, 0.5f, 0.5f}, {0, 35.0f, -12.0f}, 1);
  heap.Add(Mesh::Create(PrimitiveType::Sphere, 12), {-0.4f, 0.15f, -0.1f}, {0.55f, 0.35f, 0.5f}, {}, 1);
  const MeshPtr heapMesh = WhenDrawn(heap);
  for (int i = 0; i < 7; ++i) {
    float a = 3.3f + i * 0.47f;
    float h = 1.0f + 0.8f * std::fabs(std::sin(i * 1.7f));
    Transform* t = MeshPart(r, "Rocks" + std::to_string(i), heapMesh, rock, rockDark)->transform();
    t->SetLocalPosition({6.0f * std::cos(a), 0, 4.5f + 3.0f * std::sin(a + 3.14f)});
    t->SetLocalEulerAngles({0, 50.0f * i, 4.0f * std::sin(i * 2.3f)});
    t->SetLocalScale({1, h, 1});
  }
  // Crystals that carry the theme's accent glow.
  const Vector3 crystals[] = {{-5.0f, 0, 3.0f}, {5.5f, 0, 2.5f}, {-3.2f, 0, 6.0f}, {3.8f, 0, 6.5f}};
  for (int i = 0; i < 4; ++i) {
    Transform* c = Node(r, "Crystals" + std::to_string(i), crystals[i])->transform();
    for (int k = 0; k < 3; ++k)
      Part(c, "Shard", PrimitiveType::Cone, {0.25f * (k - 1), 0.4f + 0.15f * k, 0.1f * k},
           {0.25f, 0.9f + 0.3f * k, 0.25f}, {0, 30.0f * k, 12.0f * (k - 1)}, accent);
  }
  // Trees between the arena and the hills: a trunk under three tiers of foliage, lit tier by tier.
  auto trunk = Lit({0.28f, 0.19f, 0.12f, 1}, "Trunk");
  auto leaves = Lit(Mix(Mix(t.ground, t.accent, 0.45f), Color::black(), 0.2f), "Leaves");
  const Vector3 trees[] = {{-8.5f, 0, 9.0f}, {-6.0f, 0, 11.5f}, {-2.5f, 0, 12.5f}, {1.8f, 0, 12.0f},
                           {5.5f, 0, 11.0f}, {8.8f, 0, 8.5f},  {-10.5f, 0, 13.0f}, {10.0f, 0, 13.5f}};
  MeshBuilder tree;
  tree.Add(PrimitiveType::Cylinder, {0, 0.6f, 0}, {0.3f, 1.2f, 0.3f});
  for (int tier = 0; tier < 3; ++tier) {
    const float w = 2.2f - 0.55f * tier;
    tree.Add(PrimitiveType::Cone, {0, 1.3f + 0.9f * tier, 0}, {w, 1.5f, w}, {0, 40.0f * tier, 0}, 1);
  }
  const MeshPtr treeMesh = WhenDrawn(tree);
  for (int i = 0; i < 8; ++i) {
    const float k = 0.85f + 0.3f * std::fabs(std::sin(i * 2.1f));
    GameObject* g = MeshPart(r, "Tree" + std::to_string(i), treeMesh, trunk, leaves);
    g->transform()->SetLocalPosition(trees[i]);
    g->transform()->SetLocalScale({k, k, k});
  }
  // Two layers of hills under the horizon, the far one fading into the sky.
  auto nearHills = Lit(Mix(darker, t.skyHorizon, 0.2f), "Hills");
  auto farHills = Lit(Mix(darker, t.skyHorizon, 0.5f), "FarHills");
  // Far away and soft: a coarser sphere than the shared one looks the same there.
  const MeshPtr hill = Mesh::Create(PrimitiveType::Sphere, 14);
  auto hillPart = [&](const std::string& name, Vector3 pos, Vector3 scale, const MaterialPtr& mat) {
    GameObject* g = Part(r, name, PrimitiveType::Sphere, pos, scale, {}, mat);
    g->GetComponent<MeshFilter>()->mesh = hill;
  };
  for (int i = 0; i < 6; ++i)
    hillPart("Hill" + std::to_string(i), {-16.0f + 6.5f * i, 0.0f, 19.0f + 1.5f * (i % 2)},
         {10.0f, 5.0f + 2.0f * (i % 3), 5.0f}, nearHills);
  for (int i = 0; i < 5; ++i)
    hillPart("FarHill" + std::to_string(i), {-18.0f + 9.0f * i, 0.5f, 27.0f},
         {14.0f, 9.0f + 3.0f * (i % 2), 6.0f}, farHills);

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
