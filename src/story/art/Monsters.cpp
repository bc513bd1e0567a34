// The five monsters, each a template with a silhouette of its own: a winged, long-necked dragon;
// a dome-headed alien on tentacles; a heavy horned rhinoceros; a golem of rounded boulders with
// glowing cracks; an elemental of glowing shards floating round a core.
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/audio/synth.h"
#include "platform/render/light.h"
#include "story/Alient.h"
#include "story/AutoDestroy.h"
#include "story/Dragon.h"
#include "story/ElementBullet.h"
#include "story/Elemental.h"
#include "story/Rhinoceros.h"
#include "story/Stone.h"
#include "story/art/ArtKit.h"
#include "story/art/BattleArt.h"

using namespace platform;

namespace storyart {

namespace {

// What each monster builder starts from: root carries the components, enermy is the Enermy
// component on that root, and rig is the node under which the body parts are hung. MakeShell
// returns it by value, and the raw pointers refer to objects created in the current scene.
struct Shell {
  GameObject* root;
  Enermy* enermy;
  Transform* rig;
};

// Root with the core, the animator and a rig node the clips move.
Shell MakeShell(const std::string& name, float yaw, Vector3 viewOffset, Vector3 center, const char* controller,
                Transform* rigParent = nullptr) {
  GameObject* root = Engine::Current().scene().CreateTemplate(name);
  // The turn is applied before the view point is placed. Turning the root afterwards would swing
  // ViewPoint round with it, since it is a child.
  root->transform()->SetLocalEulerAngles({0, yaw, 0});
  Shell s{root, root->AddComponent<Enermy>(), nullptr};
  s.rig = Node(rigParent ? rigParent : root->transform(), "Rig")->transform();
  s.enermy->Anim = root->AddComponent<Animator>(AnimatorController::Load(controller));
  // The camera frames the fight from a point between the monster and the hero.
  GameObject* vp = Node(rigParent ? rigParent : root->transform(), "ViewPoint");
  // The offset is added in world axes, so it does not turn with the monster, while CenterPoint
  // below is local and does. With a yaw of 180, an offset of (0, 0, 2) still ends 2 along world z,
  // which is -2 along the root's own z.
  vp->transform()->SetPosition(root->transform()->position() + viewOffset);
  GameObject* cp = Node(rigParent ? rigParent : root->transform(), "CenterPoint");
  cp->transform()->SetLocalPosition(center);
  s.enermy->ViewPoint = vp->transform();
  s.enermy->CenterPoint = cp->transform();
  return s;
}

// Adds a new AudioSource on each call, so one object can carry several sounds that keep their own
// clip and volume. The caller stores the returned pointer in the field of the gameplay component
// that will play it; the dragon does this three times on its root.
AudioSource* Sound(GameObject* g, AudioClipPtr clip, float volume = 0.8f) {
  auto* a = g->AddComponent<AudioSource>();
  a->clip = std::move(clip);
  a->volume = volume;
  return a;
}

// A one-shot ring of haze in the given colour. The alpha passed in is ignored and 0.7 used
// instead, so callers choose only the hue. The slightly negative gravity lets the puffs drift up
// rather than fall.
ParticleSystem* Dust(Transform* parent, Color color) {
  Burst d;
  d.count = 40;
  d.lifetime = 1.2f;
  d.speed = 2.5f;
  d.size = 0.6f;
  d.gravity = -0.05f;
  d.shape = ParticleSystemShapeType::Circle;
  d.radius = 1.0f;
  d.color = Color{color.r, color.g, color.b, 0.7f};
  ParticleSystem* ps = BurstEffect(parent, "Dust", d);
  // Turns the emitter's z axis to point up, so the circle it emits from lies flat on the ground
  // instead of standing upright.
  ps->transform()->SetLocalEulerAngles({-90, 0, 0});
  // Smoke, not light.
  if (auto* r = ps->GetComponent<ParticleSystemRenderer>()) r->sharedMaterial()->blend = BlendMode::Transparent;
  return ps;
}

// ---------------------------------------------------------------- dragon

Enermy* BuildDragon(float yaw, const LevelData& data, Vector3 viewOffset) {
  // Differs from the other builders in having a Body node between root and rig. Anything that must
  // travel with the dragon in flight goes under Body; the path markers and the dust stay under the
  // root, so moving Body leaves them where they are.
  Shell s = MakeShell("Dragon", yaw, viewOffset, {}, "anim/dragon.json");
  GameObject* root = s.root;
  // The glides move Body; the clips animate what hangs under it.
  Transform* body = Node(root->transform(), "Body")->transform();
  // Body sits at the root's origin with no turn, so the rig keeps its place when moved under it.
  // The parts are added to the rig further down and follow Body from then on.
  s.rig->SetParent(body, false);
  // Passing true keeps the world place that MakeShell worked out from viewOffset; the centre point
  // passes false because its local position is set afresh on the next line, to the same height of
  // 1.4 as the torso.
  s.enermy->ViewPoint->SetParent(body, true);
  s.enermy->CenterPoint->SetParent(body, false);
  s.enermy->CenterPoint->SetLocalPosition({0, 1.4f, 0});
  // The path markers are in the root's space, where the head looks along +z. The first is 14
  // behind and 7 up, the second 3.5 behind on the ground, and the last is the root's own place, so
  // a dragon brought to it stands where the template was placed.
  Transform* spawn = Node(root->transform(), "SpawPos", {-2.0f, 7.0f, -14.0f})->transform();
  Transform* step1 = Node(root->transform(), "Step1", {0, 0, -3.5f})->transform();
  Transform* step2 = Node(root->transform(), "Step2", {0, 0, 0})->transform();

  auto scales = Lit({0.35f, 0.12f, 0.1f, 1}, "DragonScales");
  auto belly = Lit({0.85f, 0.6f, 0.3f, 1}, "DragonBelly");
  auto membrane = Lit({0.55f, 0.16f, 0.12f, 1}, "DragonWing");
  auto horn = Lit({0.9f, 0.85f, 0.7f, 1}, "DragonHorn");
  auto eye = Glow({1, 0.9f, 0.3f, 1}, {2.0f, 1.5f, 0.2f, 1}, "DragonEye");
  auto glow = Glow({0.9f, 0.4f, 0.1f, 1}, {0.3f, 0.08f, 0.02f, 1}, "DragonEmber");

  Transform* torsoNode = Node(s.rig, "Torso", {0, 1.4f, 0})->transform();
  MeshBuilder torso;
  torso.Add(PrimitiveType::Sphere, {0, 0, 0}, {1.3f, 1.1f, 2.0f});
  torso.Add(PrimitiveType::Sphere, {0, -0.2f, 0.2f}, {1.0f, 0.8f, 1.5f}, {}, 1);
  // Five spikes along the spine, from z -0.7 to 0.7 in steps of 0.35. They go into sub-mesh 0 by
  // default and so share the scales material.
  for (int i = 0; i < 5; ++i)
    torso.Add(PrimitiveType::Cone, {0, 0.55f, -0.7f + 0.35f * i}, {0.18f, 0.3f, 0.18f}, {-20, 0, 0});
  GameObject* torsoMesh = MeshPart(torsoNode, "Body", torso, scales, glow);
  // The order of the list follows the sub-mesh numbers: 0 is the body with its spikes, 1 the belly
  // sphere. This replaces the pair handed to MeshPart, so the belly is drawn with a plain lit
  // material. The same renderer is given to the Dragon component below.
  torsoMesh->GetComponent<MeshRenderer>()->SetSharedMaterials({scales, belly});
  // Neck in three segments, rising forward, then the head.
  Transform* neck = Node(torsoNode, "Neck", {0, 0.35f, 0.85f}, {-35, 0, 0})->transform();
  Part(neck, "Seg", PrimitiveType::Cylinder, {0, 0.35f, 0}, {0.42f, 0.75f, 0.42f}, {}, scales);
  Transform* neck2 = Node(neck, "Neck2", {0, 0.7f, 0}, {15, 0, 0})->transform();
  Part(neck2, "Seg", PrimitiveType::Cylinder, {0, 0.35f, 0}, {0.36f, 0.75f, 0.36f}, {}, scales);
  Transform* neck3 = Node(neck2, "Neck3", {0, 0.7f, 0}, {15, 0, 0})->transform();
  Part(neck3, "Seg", PrimitiveType::Cylinder, {0, 0.3f, 0}, {0.32f, 0.6f, 0.32f}, {}, scales);
  Transform* head = Node(neck3, "Head", {0, 0.6f, 0}, {40, 0, 0})->transform();
  Part(head, "Skull", PrimitiveType::Sphere, {0, 0.05f, 0.1f}, {0.55f, 0.45f, 0.65f}, {}, scales);
  Part(head, "Snout", PrimitiveType::Cube, {0, 0.02f, 0.5f}, {0.34f, 0.22f, 0.55f}, {}, scales);
  // Left and right come from one loop with side at -1 and 1. Mirroring flips the x position and
  // the turn about z but keeps the turn about x, which is why only some of the numbers are
  // multiplied by side.
  for (int side = -1; side <= 1; side += 2) {
    Part(head, side < 0 ? "HornL" : "HornR", PrimitiveType::Cone, {0.18f * side, 0.3f, -0.15f},
         {0.1f, 0.45f, 0.1f}, {-50, 0, 12.0f * side}, horn);
    Part(head, side < 0 ? "EyeL" : "EyeR", PrimitiveType::Sphere, {0.2f * side, 0.14f, 0.32f},
         {0.09f, 0.09f, 0.09f}, {}, eye);
  }
  Transform* jaw = Node(head, "Jaw", {0, -0.12f, 0.2f})->transform();
  Part(jaw, "Lower", PrimitiveType::Cube, {0, -0.05f, 0.3f}, {0.3f, 0.1f, 0.55f}, {}, belly);
  // The fire hangs from the head, not from the jaw, so opening the jaw does not tilt the flame
  // while turning the head does.
  Transform* mouth = Node(head, "Mouth", {0, 0, 0.8f})->transform();
  // playOnAwake keeps its default of false, so the breath waits until it is started. At 120
  // particles a second living 0.7 seconds, about 84 are alive at once, and at speed 9 they travel
  // about 6.3 units before they vanish.
  Stream fire;
  fire.rate = 120;
  fire.lifetime = 0.7f;
  fire.speed = 9.0f;
  fire.size = 0.6f;
  fire.angle = 12.0f;
  fire.radius = 0.08f;
  fire.color = Color{1.0f, 0.65f, 0.25f, 1};
  ParticleSystem* fireFx = StreamEffect(mouth, "Fire", fire);
  // Each puff grows to 5.5 times its first size over its life, so the flame is narrow at the mouth
  // and wide at its end.
  fireFx->sizeOverLifetime.start = 0.4f;
  fireFx->sizeOverLifetime.end = 2.2f;

  // Wings pivot at the shoulders; the clips flap them about z.
  for (int side = -1; side <= 1; side += 2) {
    Transform* wing = Node(torsoNode, side < 0 ? "WingL" : "WingR", {0.5f * side, 0.45f, 0.3f})->transform();
    Part(wing, "Arm", PrimitiveType::Cylinder, {1.0f * side, 0.2f, 0}, {0.14f, 1.1f, 0.14f}, {0, 0, -70.0f * side},
         scales);
    // The triangle is not symmetric, so the left wing gets a negative x scale to mirror it; the
    // sign of side does this along with the position.
    Part(wing, "Membrane", PrimitiveType::RightTrianglePrism, {1.1f * side, -0.2f, -0.4f}, {2.1f * side, 1.4f, 0.04f},
         {90, 0, 0}, membrane);
    Part(wing, "Claw", PrimitiveType::Cone, {2.05f * side, 0.55f, 0}, {0.12f, 0.3f, 0.12f}, {0, 0, -60.0f * side}, horn);
  }
  // The tail pieces are built along +y, and -100 about x lays that axis backwards and slightly
  // down. The second piece starts 1.4 along it and bends a further 10 degrees.
  Transform* tail = Node(torsoNode, "Tail", {0, -0.1f, -0.95f}, {-100, 0, 0})->transform();
  Part(tail, "Seg", PrimitiveType::Cone, {0, 0.7f, 0}, {0.5f, 1.5f, 0.5f}, {}, scales);
  Transform* tail2 = Node(tail, "Tail2", {0, 1.4f, 0}, {-10, 0, 0})->transform();
  Part(tail2, "Seg", PrimitiveType::Cone, {0, 0.6f, 0}, {0.25f, 1.3f, 0.25f}, {}, scales);
  for (int i = 0; i < 4; ++i) {
    // The parity of i picks the side and its half picks front or back: 0 and 1 are the front pair,
    // 2 and 3 the rear. Leg 2, for example, stands at x -0.45 and z -0.5, the rear left.
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * 0.45f, z = i < 2 ? 0.55f : -0.5f;
    Transform* leg = Node(torsoNode, std::string("Leg") + std::to_string(i), {x, -0.3f, z})->transform();
    Part(leg, "Thigh", PrimitiveType::Cylinder, {0, -0.4f, 0}, {0.3f, 0.8f, 0.3f}, {}, scales);
    Part(leg, "Foot", PrimitiveType::Cube, {0, -0.8f, 0.12f}, {0.32f, 0.16f, 0.45f}, {}, horn);
  }

  // The component goes on last because its fields point at parts made above. Dust hangs from the
  // root rather than from Body, so it stays on the ground spot while the dragon is in the air.
  auto* d = root->AddComponent<Dragon>();
  d->Enermy = s.enermy;
  d->SpawPos = spawn;
  d->Step1 = step1;
  d->Step2 = step2;
  d->Body = body;
  d->step1Dur = 2.2f;
  d->step2Dur = 1.2f;
  d->Dust = Dust(root->transform(), {0.6f, 0.5f, 0.4f, 1});
  d->Fire = fireFx;
  d->HitEffect = HitEffectTemplate("DragonHit", {1.0f, 0.6f, 0.2f, 1});
  d->Renderer = torsoMesh->GetComponent<MeshRenderer>();
  // The key is the roster name that BuildMonster compares against, and the level data must hold an
  // entry for it.
  const MonsterColors& mc = data.monsters.at("Dragon");
  d->Colors = mc.colors;
  d->HitEffectColors = mc.hitEffectColors;
  d->FireColors = mc.fireColors;
  d->WingSound = Sound(root, Synth::Whoosh(3), 0.6f);
  d->Firebreath = Sound(root, Synth::FireBreath(1));
  d->Landing = Sound(root, Synth::Thud(2));
  return s.enermy;
}

// ---------------------------------------------------------------- alien

Enermy* BuildAlient(float yaw, const LevelData& data, Vector3 viewOffset) {
  Shell s = MakeShell("Alient", yaw, viewOffset, {0, 1.6f, 0}, "anim/alient.json");
  auto skin = Lit({0.35f, 0.55f, 0.42f, 1}, "AlienSkin");
  auto spots = Glow({0.6f, 1.0f, 0.5f, 1}, {0.15f, 0.35f, 0.1f, 1}, "AlienSpots");
  auto dome = Lit({0.62f, 0.85f, 0.9f, 1}, "AlienDome");
  auto eye = Glow({0.1f, 0.05f, 0.15f, 1}, {1.2f, 0.2f, 1.5f, 1}, "AlienEye");

  Transform* bodyNode = Node(s.rig, "Body", {0, 1.3f, 0})->transform();
  MeshBuilder body;
  body.Add(PrimitiveType::Sphere, {0, 0, 0}, {1.0f, 1.3f, 0.9f});
  // Six glowing spots round the waist. A step of 1.05 radians is about 60 degrees, so they nearly
  // close the circle, and i % 3 staggers their heights through -0.1, 0.02 and 0.14, twice over.
  // They go into sub-mesh 1, which takes the spots material.
  for (int i = 0; i < 6; ++i) {
    float a = i * 1.05f;
    body.Add(PrimitiveType::Sphere, {0.45f * std::cos(a), -0.1f + 0.12f * (i % 3), 0.42f * std::sin(a)},
             {0.16f, 0.16f, 0.16f}, {}, 1);
  }
  GameObject* bodyMesh = MeshPart(bodyNode, "Torso", body, skin, spots);
  Transform* head = Node(bodyNode, "Head", {0, 0.75f, 0.05f})->transform();
  Part(head, "Dome", PrimitiveType::Sphere, {0, 0.35f, 0}, {1.05f, 0.85f, 1.0f}, {}, dome);
  Part(head, "Brain", PrimitiveType::Sphere, {0, 0.35f, 0}, {0.75f, 0.55f, 0.7f}, {}, spots);
  Part(head, "EyeL", PrimitiveType::Sphere, {-0.22f, 0.05f, 0.38f}, {0.25f, 0.15f, 0.12f}, {0, 0, 15}, eye);
  Part(head, "EyeR", PrimitiveType::Sphere, {0.22f, 0.05f, 0.38f}, {0.25f, 0.15f, 0.12f}, {0, 0, -15}, eye);
  for (int side = -1; side <= 1; side += 2) {
    Transform* ant = Node(head, side < 0 ? "AntennaL" : "AntennaR", {0.25f * side, 0.7f, 0}, {0, 0, -20.0f * side})
                         ->transform();
    Part(ant, "Stalk", PrimitiveType::Cylinder, {0, 0.3f, 0}, {0.05f, 0.6f, 0.05f}, {}, skin);
    Part(ant, "Tip", PrimitiveType::Sphere, {0, 0.65f, 0}, {0.14f, 0.14f, 0.14f}, {}, eye);
  }
  // Two striking tentacles of three segments each.
  for (int side = -1; side <= 1; side += 2) {
    std::string n = side < 0 ? "TentL" : "TentR";
    // The turns about z add up along the tentacle. On the right side they are -60, -80 and -100
    // from the body, so it leaves pointing out and up and ends just below level; the left side has
    // the opposite signs.
    Transform* t1 = Node(bodyNode, n, {0.5f * side, 0.1f, 0.1f}, {0, 0, -60.0f * side})->transform();
    Part(t1, "Seg", PrimitiveType::Cone, {0, 0.4f, 0}, {0.3f, 0.85f, 0.3f}, {180, 0, 0}, skin);
    Transform* t2 = Node(t1, n + "2", {0, 0.8f, 0}, {0, 0, -20.0f * side})->transform();
    Part(t2, "Seg", PrimitiveType::Cone, {0, 0.35f, 0}, {0.22f, 0.75f, 0.22f}, {180, 0, 0}, skin);
    Transform* t3 = Node(t2, n + "3", {0, 0.7f, 0}, {0, 0, -20.0f * side})->transform();
    Part(t3, "Seg", PrimitiveType::Cone, {0, 0.3f, 0}, {0.14f, 0.6f, 0.14f}, {180, 0, 0}, spots);
  }
  // A skirt of short legs it glides on.
  for (int i = 0; i < 6; ++i) {
    // 1.047 radians is a sixth of a turn. The tilt is worked out from the same angle as the
    // position, so the skirt looks alike from any side; changing the number of legs means changing
    // this step as well.
    float a = i * 1.047f;
    Transform* leg = Node(bodyNode, "Leg" + std::to_string(i), {0.35f * std::cos(a), -0.55f, 0.35f * std::sin(a)},
                          {25.0f * std::sin(a), 0, -25.0f * std::cos(a)})
                         ->transform();
    Part(leg, "Seg", PrimitiveType::Cone, {0, -0.4f, 0}, {0.22f, 0.8f, 0.22f}, {180, 0, 0}, skin);
  }

  auto* a = s.root->AddComponent<Alient>();
  a->Enermy = s.enermy;
  // The torso's renderer holds the glowing spots as its second material, which is why it is the
  // one handed over, and not the renderer of the head or a limb.
  a->Renderer = bodyMesh->GetComponent<MeshRenderer>();
  a->ScreamSound = Sound(s.root, Synth::Roar(5));
  a->AttackSound = Sound(s.root, Synth::Whoosh(7));
  const MonsterColors& mc = data.monsters.at("Alient");
  a->Colors = mc.colors;
  a->HitEffectColors = mc.hitEffectColors;
  a->HitEffect = HitEffectTemplate("AlienHit", {0.6f, 1.0f, 0.5f, 1});
  return s.enermy;
}

// ---------------------------------------------------------------- rhinoceros

Enermy* BuildRhinoceros(float yaw, const LevelData& data, Vector3 viewOffset) {
  Shell s = MakeShell("Rhinoceros", yaw, viewOffset, {0, 1.3f, 0}, "anim/rhinoceros.json");
  auto hide = Lit({0.45f, 0.42f, 0.4f, 1}, "RhinoHide");
  auto plates = Glow({0.55f, 0.5f, 0.45f, 1}, {0.05f, 0.04f, 0.03f, 1}, "RhinoPlates");
  auto horn = Lit({0.92f, 0.88f, 0.78f, 1}, "RhinoHorn");
  auto eye = Glow({0.1f, 0.05f, 0.02f, 1}, {1.5f, 0.4f, 0.1f, 1}, "RhinoEye");

  Transform* bodyNode = Node(s.rig, "Body", {0, 1.25f, 0})->transform();
  MeshBuilder body;
  body.Add(PrimitiveType::Sphere, {0, 0, 0}, {1.7f, 1.5f, 2.6f});
  body.Add(PrimitiveType::Sphere, {0, 0.35f, -0.3f}, {1.5f, 1.1f, 1.8f});
  // Four armour plates across the back at z -0.8, -0.3, 0.2 and 0.7. They go into sub-mesh 1 so
  // that they draw with the plates material instead of the hide.
  for (int i = 0; i < 4; ++i) body.Add(PrimitiveType::Cube, {0, 0.75f, -0.8f + 0.5f * i}, {1.1f, 0.12f, 0.3f}, {}, 1);
  GameObject* bodyMesh = MeshPart(bodyNode, "Torso", body, hide, plates);
  Transform* head = Node(bodyNode, "Head", {0, 0.1f, 1.35f})->transform();
  Part(head, "Skull", PrimitiveType::Sphere, {0, 0, 0.35f}, {0.95f, 0.85f, 1.2f}, {}, hide);
  Part(head, "Horn", PrimitiveType::Cone, {0, 0.35f, 0.95f}, {0.3f, 0.9f, 0.3f}, {55, 0, 0}, horn);
  Part(head, "Horn2", PrimitiveType::Cone, {0, 0.42f, 0.55f}, {0.2f, 0.4f, 0.2f}, {35, 0, 0}, horn);
  for (int side = -1; side <= 1; side += 2) {
    Part(head, side < 0 ? "EarL" : "EarR", PrimitiveType::Cone, {0.35f * side, 0.45f, 0.0f}, {0.18f, 0.35f, 0.1f},
         {0, 0, -25.0f * side}, hide);
    Part(head, side < 0 ? "EyeL" : "EyeR", PrimitiveType::Sphere, {0.38f * side, 0.12f, 0.55f},
         {0.1f, 0.1f, 0.1f}, {}, eye);
  }
  for (int i = 0; i < 4; ++i) {
    // The same pattern as the dragon's legs: parity gives the side, the first two are in front.
    // The heights add up to 1.25 - 0.5 - 0.72 = 0.03 for the hooves, just above the root's origin,
    // so a change to the height of Body must be matched here.
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * 0.55f, z = i < 2 ? 0.75f : -0.75f;
    Transform* leg = Node(bodyNode, "Leg" + std::to_string(i), {x, -0.5f, z})->transform();
    Part(leg, "Pillar", PrimitiveType::Cylinder, {0, -0.35f, 0}, {0.45f, 0.75f, 0.45f}, {}, hide);
    Part(leg, "Hoof", PrimitiveType::Cylinder, {0, -0.72f, 0}, {0.5f, 0.08f, 0.5f}, {}, horn);
  }
  Transform* tail = Node(bodyNode, "Tail", {0, 0.3f, -1.3f}, {-140, 0, 0})->transform();
  Part(tail, "Seg", PrimitiveType::Cylinder, {0, 0.25f, 0}, {0.06f, 0.5f, 0.06f}, {}, hide);

  // Rhinoceros declares no fields of its own, so those filled here are inherited. Stone fills the
  // same set, with a slightly longer and stronger camera shake.
  auto* r = s.root->AddComponent<Rhinoceros>();
  r->Enermy = s.enermy;
  r->Renderer = bodyMesh->GetComponent<MeshRenderer>();
  r->HitEffect = HitEffectTemplate("RhinoHit", {1.0f, 0.85f, 0.6f, 1});
  r->Dust = Dust(s.root->transform(), {0.6f, 0.55f, 0.45f, 1});
  const MonsterColors& mc = data.monsters.at("Rhinoceros");
  r->HitEffectColors = mc.hitEffectColors;
  r->Colors = mc.colors;
  r->LandingSound = Sound(s.root, Synth::Thud(4));
  r->AtkSound = Sound(s.root, Synth::Impact(6));
  r->CamShakeDuration = 0.45f;
  r->CamShakeStrength = 0.4f;
  return s.enermy;
}

// ---------------------------------------------------------------- stone golem

Enermy* BuildStone(float yaw, const LevelData& data, Vector3 viewOffset) {
  Shell s = MakeShell("Stone", yaw, viewOffset, {0, 1.9f, 0}, "anim/stone.json");
  // One grey for every stone: the rocks' own vertex colours and tints shade them, so the whole
  // body draws in a handful of batches.
  auto rock = Lit({0.62f, 0.58f, 0.54f, 1}, "GolemRock");
  // The chest's cracks glow in the level's colour (set at start through its sub-mesh 1).
  auto seams = Glow({0.35f, 0.25f, 0.15f, 1}, {0.9f, 0.55f, 0.2f, 1}, "GolemRunes");
  auto eye = Glow({1.0f, 0.8f, 0.3f, 1}, {1.0f, 0.7f, 0.2f, 1}, "GolemEye");
  // Four shapes serve the whole golem; each stone looks different through its scale, turn and
  // tint. The number in front is the seed of the shape and the second one how lumpy it is, left at
  // 0.25 for the first rock.
  const MeshPtr stones[] = {RockMesh(11), RockMesh(23, 0.3f), RockMesh(37, 0.2f), RockMesh(41, 0.35f)};
  // Tints reach the stones through their vertex colours, so no further material is needed. The
  // warm one goes above 1 in red and green, to lighten a stone where the others darken it.
  const Color mossy{0.55f, 0.85f, 0.42f, 1}, dark{0.7f, 0.68f, 0.66f, 1}, warm{1.1f, 1.04f, 0.94f, 1};

  // Legs: a thick thigh stone over a flat, wide foot stone; both legs share one mesh.
  MeshBuilder legStones;
  legStones.Add(stones[1], {0, -0.2f, 0}, {0.7f, 0.75f, 0.7f}, {0, 20, 0});
  legStones.Add(stones[2], {0, -0.78f, 0.1f}, {0.9f, 0.42f, 1.0f}, {0, -10, 0}, 0, dark);
  // Built once, outside the loop, so both legs hold the same mesh and can draw as one batch.
  // Passing the builder to MeshPart for each leg would give up that sharing.
  const MeshPtr legMesh = legStones.Build();
  for (int side = -1; side <= 1; side += 2) {
    Transform* leg = Node(s.rig, side < 0 ? "LegL" : "LegR", {0.45f * side, 0.95f, 0})->transform();
    // The legs have no pieces in sub-mesh 1, so the glow argument is simply given the rock
    // material again. The arms do the same.
    MeshPart(leg, "Stones", legMesh, rock, rock);
  }

  // The body: a hunched chest boulder on a belly stone and a pelvis, a hump of mossy stones on the
  // back, and glowing cracks across the chest.
  Transform* torso = Node(s.rig, "Torso", {0, 1.1f, 0})->transform();
  MeshBuilder chest;
  // The sub-mesh has to be written out as 0 wherever a tint follows, because tint is the last
  // parameter.
  chest.Add(stones[2], {0, 0.1f, 0}, {1.15f, 0.6f, 0.85f}, {0, 30, 0}, 0, dark);
  chest.Add(stones[3], {0, 0.55f, 0.05f}, {1.35f, 0.85f, 1.0f}, {0, -15, 0});
  chest.Add(stones[0], {0, 1.05f, 0.05f}, {2.0f, 1.3f, 1.3f}, {10, 0, -4}, 0, warm);
  chest.Add(stones[1], {-0.35f, 1.4f, -0.4f}, {1.0f, 0.75f, 0.8f}, {0, 40, 10}, 0, dark);
  chest.Add(stones[3], {0.4f, 1.45f, -0.35f}, {0.9f, 0.7f, 0.75f}, {0, -25, -8});
  chest.Add(stones[2], {0, 1.72f, -0.3f}, {1.2f, 0.3f, 0.75f}, {0, 10, 0}, 0, mossy);
  chest.Add(stones[0], {0.55f, 0.7f, 0.3f}, {0.45f, 0.4f, 0.35f}, {0, 0, 30}, 0, dark);
  chest.Add(stones[1], {-0.5f, 0.4f, 0.35f}, {0.4f, 0.35f, 0.3f}, {0, 0, -20});
  // Cracks: a branching line of thin glowing slivers across the chest boulder, and light showing
  // between the stones.
  const Vector3 cracks[][3] = {{{-0.05f, 1.3f, 0.66f}, {0.05f, 0.34f, 0.1f}, {-12, 0, 22}},
                               {{0.04f, 1.02f, 0.69f}, {0.05f, 0.3f, 0.1f}, {-6, 0, -28}},
                               {{-0.02f, 0.78f, 0.66f}, {0.04f, 0.22f, 0.1f}, {0, 0, 15}},
                               {{0.2f, 1.1f, 0.66f}, {0.04f, 0.24f, 0.1f}, {-8, 0, 62}},
                               {{-0.24f, 1.42f, 0.6f}, {0.035f, 0.2f, 0.1f}, {-14, 0, 70}},
                               {{0.36f, 1.2f, 0.6f}, {0.03f, 0.16f, 0.1f}, {-8, 0, 20}}};
  // Each row holds position, scale and Euler angles. The boulder's front lies at about 0.05 + 1.3
  // / 2 = 0.7, and a sliver at z 0.69 with depth 0.1 spans 0.64 to 0.74, half sunk and half
  // showing. Moving or resizing the boulder would bury the cracks or leave them floating.
  for (const auto& c : cracks) chest.Add(PrimitiveType::Cube, c[0], c[1], c[2], 1);
  chest.Add(PrimitiveType::Sphere, {0, 0.78f, 0.2f}, {0.9f, 0.3f, 0.75f}, {}, 1);
  chest.Add(PrimitiveType::Sphere, {0, 0.32f, 0.05f}, {0.8f, 0.25f, 0.6f}, {}, 1);
  GameObject* chestMesh = MeshPart(torso, "Chest", chest, rock, seams);

  // Head: a small stone sunk between the shoulders under a heavy brow, two slit eyes.
  Transform* head = Node(torso, "Head", {0, 1.4f, 0.1f})->transform();
  MeshBuilder skull;
  skull.Add(stones[3], {0, 0.25f, 0.2f}, {0.75f, 0.62f, 0.7f}, {0, 15, 0});
  skull.Add(stones[1], {0, 0.5f, 0.42f}, {0.85f, 0.24f, 0.36f}, {-8, 0, 0}, 0, dark);
  skull.Add(stones[2], {0, 0.05f, 0.45f}, {0.5f, 0.25f, 0.3f}, {}, 0, dark);
  // The eyes are merged into the skull as its sub-mesh 1, so the head is a single object with two
  // materials instead of separate parts as on the other monsters. The opposite tilts make the pair
  // symmetric.
  skull.Add(PrimitiveType::Sphere, {-0.16f, 0.33f, 0.54f}, {0.16f, 0.08f, 0.08f}, {0, 0, -12}, 1);
  skull.Add(PrimitiveType::Sphere, {0.16f, 0.33f, 0.54f}, {0.16f, 0.08f, 0.08f}, {0, 0, 12}, 1);
  MeshPart(head, "Stones", skull, rock, eye);

  // Arms: a boulder shoulder, an upper arm stone, then a forearm ending in a fist bigger than the
  // head; left and right share their meshes.
  MeshBuilder upper;
  upper.Add(stones[0], {0, 0.1f, 0}, {0.85f, 0.75f, 0.8f}, {0, 0, 15});
  upper.Add(stones[2], {0, 0.38f, -0.05f}, {0.7f, 0.22f, 0.6f}, {}, 0, mossy);
  upper.Add(stones[1], {0, -0.5f, 0}, {0.55f, 0.7f, 0.55f}, {0, 35, 0}, 0, dark);
  const MeshPtr upperMesh = upper.Build();
  MeshBuilder fore;
  fore.Add(stones[3], {0, -0.3f, 0}, {0.55f, 0.65f, 0.55f}, {0, -20, 0});
  fore.Add(stones[0], {0, -0.85f, 0.05f}, {0.85f, 0.75f, 0.8f}, {0, 40, 0}, 0, warm);
  const MeshPtr foreMesh = fore.Build();
  for (int side = -1; side <= 1; side += 2) {
    std::string n = side < 0 ? "ArmL" : "ArmR";
    Transform* arm = Node(torso, n, {1.05f * side, 1.0f, 0})->transform();
    // The mesh is the same for both arms, so the shift away from the body is set on the object.
    // Built into the mesh it would push both arms to the same side.
    MeshPart(arm, "Upper", upperMesh, rock, rock)->transform()->SetLocalPosition({0.12f * side, 0, 0});
    // The forearm is a child of the arm, so a swing at the shoulder carries the fist along, while
    // this node can still bend by itself at the elbow.
    Transform* foreNode = Node(arm, n + "Fore", {0.15f * side, -0.85f, 0})->transform();
    MeshPart(foreNode, "Lower", foreMesh, rock, rock);
  }

  auto* st = s.root->AddComponent<Stone>();
  st->Enermy = s.enermy;
  st->HitEffect = HitEffectTemplate("GolemHit", {0.9f, 0.85f, 0.75f, 1});
  st->Dust = Dust(s.root->transform(), {0.55f, 0.52f, 0.48f, 1});
  // The chest is the part with the glowing cracks in sub-mesh 1, so its renderer is the one that
  // must be passed on. The death shake values are not set here and keep the defaults declared in
  // Stone.
  st->Renderer = chestMesh->GetComponent<MeshRenderer>();
  const MonsterColors& mc = data.monsters.at("Stone");
  st->Colors = mc.colors;
  st->HitEffectColors = mc.hitEffectColors;
  st->LandingSound = Sound(s.root, Synth::Thud(8));
  st->AtkSound = Sound(s.root, Synth::Impact(9));
  st->CamShakeDuration = 0.5f;
  st->CamShakeStrength = 0.45f;
  return s.enermy;
}

// ---------------------------------------------------------------- elemental

ElementBullet* BuildOrb(const MonsterColors& mc) {
  // The orb is a template of its own and not a child of the elemental, which only refers to it
  // through its Bullet field.
  GameObject* root = Engine::Current().scene().CreateTemplate("ElementOrb");
  auto* orb = root->AddComponent<ElementBullet>();
  // Makes one looping emitter under the orb, with the settings that the layers share; only name,
  // size and rate differ. All five play as soon as the orb is live, with no call needed.
  auto layer = [&](const char* name, float size, float rate) {
    Stream st;
    st.rate = rate;
    st.lifetime = 0.5f;
    st.speed = 0.3f;
    st.size = size;
    st.shape = ParticleSystemShapeType::Sphere;
    st.radius = 0.1f;
    st.playOnAwake = true;
    ParticleSystem* ps = StreamEffect(root->transform(), name, st);
    // Simulated in the orb's own space, the particles move along with it in flight; in world space
    // they would be left behind as a trail.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    return ps;
  };
  ParticleSystem* ball = layer("Ball", 0.35f, 40);
  ParticleSystem* particle = layer("Particle", 0.12f, 60);
  // Replaces the fixed speed of 0.3 from the helper with a range, so the sparks do not spread as
  // an even shell.
  particle->main.startSpeed = MinMaxCurve(0.5f, 1.2f);
  ParticleSystem* rock = layer("Rock", 0.08f, 20);
  rock->main.startSpeed = MinMaxCurve(0.2f, 0.6f);
  // Each layer glows through its own shared material, in the level's colour alone: a white start
  // colour under it would add up to white where the particles overlap.
  const std::pair<ParticleSystem*, float> layers[] = {{ball, 0.3f}, {particle, 0.55f}, {rock, 0.7f}};
  for (const auto& [ps, strength] : layers) {
    // ParticleMat is called once per layer so that recolouring one does not touch the others. The
    // start colour below is black and only its alpha, the strength from the table, differs by
    // layer.
    ps->GetComponent<ParticleSystemRenderer>()->SetSharedMaterial(ParticleMat());
    ps->main.startColor = Color{0, 0, 0, strength};
  }
  ParticleSystem* beam = layer("Beam", 0.5f, 10);
  ParticleSystem* circle = layer("Circle", 0.6f, 6);
  circle->shape.shapeType = ParticleSystemShapeType::Circle;
  GameObject* lightObj = Node(root->transform(), "Light");
  auto* light = lightObj->AddComponent<Light>();
  light->type = LightType::Point;
  light->range = 4.0f;
  light->intensity = 2.0f;
  // Bit 16 alone is set, so the light falls on the battle layer and nothing else.
  light->cullingMask = 1u << kBattleLayer;
  orb->speed = 9.0f;
  orb->Ball = ball->GetComponent<ParticleSystemRenderer>();
  orb->Particle = particle->GetComponent<ParticleSystemRenderer>();
  orb->Rock = rock->GetComponent<ParticleSystemRenderer>();
  orb->Beam = beam;
  orb->Circle = circle;
  orb->pLight = light;
  orb->colors.assign(mc.bulletColors.begin(), mc.bulletColors.end());
  // One impact template per bullet colour, in the same order, so an index into the colours also
  // finds its impact. With an empty list both stay empty.
  for (size_t i = 0; i < mc.bulletColors.size(); ++i)
    orb->ImpactEff.emplace_back(ImpactTemplate("OrbImpact" + std::to_string(i), mc.bulletColors[i], 1.6f));
  orb->ImpRotation = {-90, 0, 0};
  orb->CamShakeDuration = 0.45f;
  orb->CamShakeStrength = 0.35f;
  // Needed here because the pass in BuildMonster starts at the monster's object and does not reach
  // this separate template. It comes after all children exist, since those added later would be
  // missed.
  SetLayerRecursive(root);
  return orb;
}

Enermy* BuildElemental(float yaw, const LevelData& data, Vector3 viewOffset) {
  // The centre point is given the same height as the Core node below, so the two should be changed
  // together. The root is later scaled by 1.35, which carries both from 1.8 to 2.43 above its
  // origin and stretches the distance to ViewPoint too.
  Shell s = MakeShell("Elemental", yaw, viewOffset, {0, 1.8f, 0}, "anim/elemental.json");
  auto crystal = Glow({0.2f, 0.6f, 0.5f, 1}, {0.05f, 0.3f, 0.2f, 1}, "ShardCrystal");
  // A dark, saturated body under its glow: light added to a pale base clips to white, while a deep
  // base keeps the hue, and the renderer's halo spreads the light round the core.
  auto coreMat = Glow({0.05f, 0.22f, 0.18f, 1}, Color{0.35f, 1.0f, 0.75f, 1} * Elemental::kCoreGlow, "ElementCore");
  auto innerMat = Glow({0.05f, 0.3f, 0.25f, 1}, Color{0.3f, 0.9f, 0.7f, 1} * Elemental::kCoreGlow, "ElementInner");
  auto darkShard = Lit({0.2f, 0.25f, 0.3f, 1}, "ShardDark");

  Transform* core = Node(s.rig, "Core", {0, 1.8f, 0})->transform();
  GameObject* coreMesh = Part(core, "Heart", PrimitiveType::Sphere, {}, {0.7f, 0.7f, 0.7f}, {}, coreMat);
  GameObject* inner = Part(core, "Crown", PrimitiveType::Cone, {0, 0.7f, 0}, {0.35f, 0.8f, 0.35f}, {}, innerMat);
  // A ring of floating shards round the core, and a lower ring turning the other way.
  Transform* ring = Node(core, "ShardRing")->transform();
  // Eight shards at steps of an eighth of a turn, alternately 0.15 above and below the core. The
  // factor 57.3 turns radians into degrees, and the minus sign makes each shard's x axis point
  // outwards. Shard 2 has an angle of 1.57, so it sits at z 1 with a turn of about -90. Shards 0,
  // 3 and 6 are dark.
  for (int i = 0; i < 8; ++i) {
    float a = i * 0.785f;
    Part(ring, "Shard" + std::to_string(i), PrimitiveType::TriangularPrism,
         {1.0f * std::cos(a), 0.15f * ((i % 2) ? 1.0f : -1.0f), 1.0f * std::sin(a)}, {0.25f, 0.6f, 0.15f},
         {0, -a * 57.3f, 15}, i % 3 == 0 ? darkShard : crystal);
  }
  Transform* ring2 = Node(core, "LowRing", {0, -0.9f, 0})->transform();
  for (int i = 0; i < 5; ++i) {
    // Five steps of 1.256 radians make one full turn. The cones are flipped so their points hang
    // down.
    float a = i * 1.256f;
    Part(ring2, "Shard" + std::to_string(i), PrimitiveType::Cone, {0.6f * std::cos(a), 0, 0.6f * std::sin(a)},
         {0.22f, 0.7f, 0.22f}, {180, 0, 0}, crystal);
  }
  for (int side = -1; side <= 1; side += 2) {
    std::string n = side < 0 ? "HandL" : "HandR";
    Transform* hand = Node(core, n, {0.85f * side, 0.0f, 0.6f})->transform();
    Part(hand, "Shard", PrimitiveType::TriangularPrism, {0, 0, 0}, {0.3f, 0.8f, 0.2f}, {0, 0, -30.0f * side}, crystal);
    Part(hand, "Tip", PrimitiveType::Cone, {0.1f * side, 0.5f, 0}, {0.15f, 0.4f, 0.15f}, {0, 0, -30.0f * side},
         darkShard);
  }
  // A child of the core, 1.1 in front of it, so whatever is held there follows the core's
  // movement.
  Transform* hold = Node(core, "BulletHoldingPos", {0, 0.1f, 1.1f})->transform();
  GameObject* coreLight = Node(core, "CoreLight");
  auto* cl = coreLight->AddComponent<Light>();
  cl->type = LightType::Point;
  cl->color = {0.5f, 1.0f, 0.8f, 1};
  cl->range = 5.0f;
  cl->intensity = 1.5f;
  cl->cullingMask = 1u << kBattleLayer;

  // Thin shards read small next to the heavy monsters.
  s.root->transform()->SetLocalScale({1.35f, 1.35f, 1.35f});
  auto* el = s.root->AddComponent<Elemental>();
  el->Enermy = s.enermy;
  const MonsterColors& mc = data.monsters.at("Elemental");
  el->Bullet = BuildOrb(mc);
  el->BulletHoldingPos = hold;
  el->Dust = Dust(s.root->transform(), {0.6f, 0.9f, 0.8f, 1});
  el->Renderer = coreMesh->GetComponent<MeshRenderer>();
  // Two separate renderers are handed over: the heart sphere and the crown cone. They have
  // materials of their own, so one can change without the other.
  el->SpawRenderer = inner->GetComponent<MeshRenderer>();
  el->Colors = mc.colors;
  return s.enermy;
}

}  // namespace

// Names are matched exactly and with case: "Alient" gives a monster, while "Alien" matches nothing
// and returns null, so the caller must be ready for that. A new monster needs a branch here, a row
// in the table below and an entry in the level data.
Enermy* BuildMonster(const std::string& name, float yaw, const LevelData& data, Vector3 viewOffset) {
  Enermy* e = nullptr;
  if (name == "Dragon") e = BuildDragon(yaw, data, viewOffset);
  else if (name == "Alient") e = BuildAlient(yaw, data, viewOffset);
  else if (name == "Rhinoceros") e = BuildRhinoceros(yaw, data, viewOffset);
  else if (name == "Stone") e = BuildStone(yaw, data, viewOffset);
  else if (name == "Elemental") e = BuildElemental(yaw, data, viewOffset);
  if (e) {
    // Names as a player would call them; the roster keeps the game's own spellings.
    static const std::pair<const char*, const char*> kShown[] = {
        {"Dragon", "Dragon"}, {"Alient", "Alien"}, {"Rhinoceros", "Rhino"}, {"Stone", "Golem"}, {"Elemental", "Elemental"}};
    // At most one row matches. A roster name without a row would leave DisplayName at whatever the
    // component started with.
    for (const auto& [roster, shown] : kShown)
      if (name == roster) e->DisplayName = shown;
    // Done once here, after the builder has added its last part, so no builder has to set the
    // layer on the pieces it hangs under the root.
    SetLayerRecursive(e->gameObject());
  }
  return e;
}

}  // namespace storyart
