// The hero: an armoured knight-gunner with a glowing arcane rifle and a coloured aura.
#include "platform/anim/animator.h"
#include "platform/audio/synth.h"
#include "story/Bullet.h"
#include "story/art/ArtKit.h"
#include "story/art/BattleArt.h"

using namespace platform;

namespace storyart {

namespace {

// The root is an empty holder: the model, the trail and the Bullet component sit on the Flyer
// child, while the root is what gets returned and stored in the hero's Bullet field.
GameObject* BuildHeroBullet() {
  GameObject* root = Engine::Current().scene().CreateTemplate("HeroBullet");
  // Large and bright enough to follow from the board: a hot core in a soft shell.
  GameObject* flyer = Part(root->transform(), "Flyer", PrimitiveType::Sphere, {}, {0.4f, 0.4f, 0.4f}, {},
                           Glow({1.0f, 0.95f, 0.75f, 1}, {3.5f, 2.6f, 1.2f, 1}, "HeroBolt"));
  auto shell = Material::Create(ShaderKind::Unlit, {0.55f, 0.35f, 0.12f, 1});
  shell->blend = BlendMode::Additive;
  // The scale is relative to the flyer: 1.8 * 0.4 gives a shell 0.72 across round a core of 0.4.
  Part(flyer->transform(), "Shell", PrimitiveType::Sphere, {}, {1.8f, 1.8f, 1.8f}, {}, shell)
      ->GetComponent<MeshRenderer>()
      ->glowHalo = 0;
  Stream trail;
  trail.rate = 110;
  trail.lifetime = 0.4f;
  trail.speed = 0.2f;
  trail.size = 0.36f;
  trail.shape = ParticleSystemShapeType::Sphere;
  trail.radius = 0.05f;
  trail.color = Color{1.0f, 0.75f, 0.35f, 1};
  trail.playOnAwake = true;
  // World-space motes left behind the bolt as it flies.
  StreamEffect(flyer->transform(), "Trail", trail);
  auto* b = flyer->AddComponent<Bullet>();
  b->speed = 16.0f;
  // The impact is a template of its own, not a child of this one, and has already set its layer;
  // the recursive call below does not reach it.
  b->ImpactEff = ImpactTemplate("HeroImpact", {1.0f, 0.8f, 0.4f, 1}, 1.7f);
  b->CamShakeDuration = 0.14f;
  b->CamShakeStrength = 0.06f;
  b->CamShakeRandomness = 90.0f;
  b->CamShakeVibra = 20;
  SetLayerRecursive(root);
  return root;
}

}  // namespace

Character* BuildHero(Transform* parent, Vector3 position, float yaw, const LevelData& data) {
  GameObject* root = Engine::Current().scene().CreateGameObject("Hero", parent);
  // The hero is a live object, not a template, so it stays inactive until its fields are wired at
  // the end; otherwise its components could start with empty references.
  root->SetActive(false);
  // The position is in world space but the yaw is relative to the parent, so a turned parent would
  // add to the facing.
  root->transform()->SetPosition(position);
  root->transform()->SetLocalEulerAngles({0, yaw, 0});

  auto steel = Lit({0.55f, 0.6f, 0.7f, 1}, "HeroSteel");
  auto cloth = Lit({0.16f, 0.28f, 0.55f, 1}, "HeroCloth");
  auto skin = Lit({0.95f, 0.78f, 0.62f, 1}, "HeroSkin");
  auto dark = Lit({0.12f, 0.12f, 0.16f, 1}, "HeroDark");
  // Gold trim without glow: a glowing trim haloed the whole figure in yellow.
  auto trim = Lit({0.95f, 0.78f, 0.3f, 1}, "HeroTrim");

  Transform* rig = Node(root->transform(), "Rig")->transform();
  // Legs pivot at the hips.
  for (int side = -1; side <= 1; side += 2) {
    std::string n = side < 0 ? "LegL" : "LegR";
    Transform* leg = Node(rig, n, {0.15f * side, 0.85f, 0})->transform();
    Part(leg, "Thigh", PrimitiveType::Cylinder, {0, -0.22f, 0}, {0.2f, 0.45f, 0.2f}, {}, cloth);
    // Measured down from the hip node at 0.85: the boot's centre is 0.68 lower and half its height
    // is 0.175, so the sole ends at about -0.005, level with the root's origin.
    Part(leg, "Boot", PrimitiveType::Cube, {0, -0.68f, 0.05f}, {0.22f, 0.35f, 0.3f}, {}, dark);
  }
  Transform* torso = Node(rig, "Torso", {0, 0.9f, 0})->transform();
  MeshBuilder chest;
  chest.Add(PrimitiveType::Cube, {0, 0.3f, 0}, {0.55f, 0.6f, 0.35f});
  chest.Add(PrimitiveType::Sphere, {0, 0.55f, 0}, {0.62f, 0.3f, 0.4f});
  // Pieces with a last argument of 1 land in sub-mesh 1 and take the trim material; the two before
  // them take steel.
  chest.Add(PrimitiveType::Cube, {0, 0.3f, 0.18f}, {0.08f, 0.5f, 0.02f}, {}, 1);
  chest.Add(PrimitiveType::Cube, {0, 0.02f, 0}, {0.58f, 0.06f, 0.38f}, {}, 1);
  MeshPart(torso, "Chest", chest, steel, trim);
  // A large open-faced head reads at the battle's size: eyes, brows and a helmet over the crown.
  Transform* head = Node(torso, "Head", {0, 0.8f, 0})->transform();
  Part(head, "Face", PrimitiveType::Sphere, {0, 0.1f, 0}, {0.42f, 0.44f, 0.4f}, {}, skin);
  Part(head, "Helmet", PrimitiveType::Sphere, {0, 0.22f, -0.05f}, {0.47f, 0.34f, 0.46f}, {}, steel);
  Part(head, "Crest", PrimitiveType::Cube, {0, 0.42f, -0.05f}, {0.06f, 0.14f, 0.36f}, {}, trim);
  auto eye = Lit({0.08f, 0.1f, 0.16f, 1}, "HeroEye");
  auto white = Lit({0.97f, 0.97f, 1.0f, 1}, "HeroEyeWhite");
  for (int side = -1; side <= 1; side += 2) {
    Part(head, side < 0 ? "EyeWhiteL" : "EyeWhiteR", PrimitiveType::Sphere, {0.085f * side, 0.1f, 0.17f},
         {0.1f, 0.11f, 0.06f}, {}, white);
    // The pupil must stick out of the white: the white's front is at 0.17 + 0.03 = 0.2, the
    // pupil's at 0.195 + 0.015 = 0.21.
    Part(head, side < 0 ? "EyeL" : "EyeR", PrimitiveType::Sphere, {0.085f * side, 0.095f, 0.195f},
         {0.055f, 0.07f, 0.03f}, {}, eye);
    Part(head, side < 0 ? "BrowL" : "BrowR", PrimitiveType::Cube, {0.085f * side, 0.18f, 0.19f},
         {0.09f, 0.022f, 0.02f}, {0, 0, -12.0f * side}, dark);
  }
  Part(head, "Mouth", PrimitiveType::Cube, {0, -0.01f, 0.19f}, {0.08f, 0.018f, 0.02f}, {}, dark);
  Part(torso, "Cape", PrimitiveType::Cube, {0, 0.25f, -0.22f}, {0.5f, 0.75f, 0.04f}, {8, 0, 0}, cloth);

  Transform* armL = Node(torso, "ArmL", {-0.36f, 0.55f, 0})->transform();
  Part(armL, "Upper", PrimitiveType::Cylinder, {0, -0.22f, 0}, {0.16f, 0.45f, 0.16f}, {}, steel);
  Part(armL, "Shield", PrimitiveType::Cylinder, {-0.1f, -0.35f, 0.05f}, {0.45f, 0.05f, 0.45f}, {0, 0, 90}, trim);
  Transform* armR = Node(torso, "ArmR", {0.36f, 0.55f, 0})->transform();
  Part(armR, "Upper", PrimitiveType::Cylinder, {0, -0.22f, 0}, {0.16f, 0.45f, 0.16f}, {}, steel);
  // The rifle.
  // Along the forearm: lowered at rest, pointing at the monster when the arm comes up.
  Transform* weapon = Node(armR, "Weapon", {0, -0.42f, 0.1f}, {90, 0, 0})->transform();
  Part(weapon, "Stock", PrimitiveType::Cube, {0, 0, -0.05f}, {0.1f, 0.14f, 0.35f}, {}, dark);
  // The object is kept because its renderer is handed to the hero as Weapond further down. The
  // glow material is created for the barrel alone, so changing it leaves the other parts as they
  // are.
  GameObject* barrel = Part(weapon, "Barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.42f}, {0.12f, 0.55f, 0.12f},
                            {90, 0, 0}, Glow({0.95f, 0.85f, 0.5f, 1}, {0.6f, 0.45f, 0.18f, 1}, "HeroWeapon"));
  Part(weapon, "Grip", PrimitiveType::Cube, {0, -0.1f, 0.05f}, {0.08f, 0.18f, 0.1f}, {-15, 0, 0}, dark);
  Part(weapon, "Crystal", PrimitiveType::Sphere, {0, 0.12f, 0.25f}, {0.13f, 0.13f, 0.13f}, {}, trim);
  // On the barrel's axis, at the same height of 0.02, and further out than its centre at 0.42.
  Transform* muzzle = Node(weapon, "Muzzle", {0, 0.02f, 0.75f})->transform();

  Transform* center = Node(root->transform(), "CenterPoint", {0, 1.15f, 0})->transform();
  Transform* hitPos = Node(root->transform(), "HitEffectPoint", {0, 1.2f, 0.15f})->transform();

  // Aura: a rising ring of motes with four layers under it, tinted per colour index.
  Stream aura;
  // No steady emission: the motes come from the single burst of 40 set after the helper has run.
  aura.rate = 0;
  aura.lifetime = 1.2f;
  aura.speed = 1.4f;
  aura.size = 0.3f;
  aura.shape = ParticleSystemShapeType::Circle;
  aura.radius = 0.55f;
  aura.color = Color::white();
  ParticleSystem* health = StreamEffect(root->transform(), "HealthEffect", aura);
  // StreamEffect sets up a one-second loop, so loop and duration are both overridden: the aura
  // plays once per start, for as long as its longest mote lives.
  health->main.loop = false;
  health->main.duration = 1.2f;
  health->emission.bursts = {ParticleBurst{0.0f, 40, 1, 0.5f}};
  health->transform()->SetLocalEulerAngles({-90, 0, 0});
  const char* layers[] = {"Sparkles", "Glow", "Ring", "Pillar"};
  for (int i = 0; i < 4; ++i) {
    Burst b;
    // The layers grow with the index: counts 12, 18, 24, 30 and longest lifetimes 0.9, 1.1, 1.3,
    // 1.5. Index 2 is the one named Ring and gets the circle shape.
    b.count = 12 + 6 * i;
    b.lifetime = 0.9f + 0.2f * i;
    b.speed = 0.8f + 0.6f * i;
    b.size = 0.2f + 0.12f * i;
    b.shape = i == 2 ? ParticleSystemShapeType::Circle : ParticleSystemShapeType::Cone;
    b.radius = 0.4f;
    BurstEffect(health->transform(), layers[i], b);
  }

  auto* hero = root->AddComponent<Character>();
  hero->Anim = root->AddComponent<Animator>(AnimatorController::Load("anim/hero.json"));
  hero->Weapond = barrel->GetComponent<MeshRenderer>();
  hero->weapondIntensityMax = 4.0f;
  hero->weapondIntensityMin = 0.6f;
  hero->weapondIntensityDuration = 0.15f;
  hero->WeapondGrowColor = {1.0f, 0.7f, 0.25f, 1};
  hero->Bullet = BuildHeroBullet();
  hero->SpawBullerPos = muzzle;
  hero->HealthEffect = health;
  hero->SpawGetHitEffPos = hitPos;
  hero->CenterPoint = center;
  hero->HealthEffectColors = data.heroAura;
  auto* sound = root->AddComponent<AudioSource>();
  sound->clip = Synth::Heal();
  hero->HealthSound = sound;
  // Has to follow the last added part, and comes before activation so that nothing is live on the
  // wrong layer.
  SetLayerRecursive(root);
  root->SetActive(true);
  return hero;
}

}  // namespace storyart
