/*
 * Builds the playable board in code: it reads the configuration, sets the layer contacts, then
 * makes the camera, walls, templates, launcher, input and controller, and returns them in one
 * BoardScene. The order carries the data: the camera's rectangle gives the pitch and the edges
 * that size the effects, the field and the launcher's place, and the templates must exist before
 * the launcher and the controller are wired to them. Templates are modelled for cells one unit
 * wide by the helpers in the unnamed namespace. Layers are assigned last on most pieces, because
 * the recursive setter overwrites a whole subtree.
 */
#include "app/scene/board_scene.h"

#include "app/scene/BallCountPlacement.h"
#include "app/scene/BallTrail.h"
#include "app/scene/BoardEffects.h"
#include "app/scene/BrickFeedback.h"
#include "app/scene/LauncherLook.h"
#include "app/scene/PickupFeedback.h"
#include "app/scene/SuperCellFeedback.h"
#include "app/scene/board_templates.h"

#include <cmath>
#include <string>

#include "board/BoardData.h"
#include "board/CameraTools.h"
#include "board/Constants.h"
#include "board/DifficultyConfig.h"
#include "platform/audio/synth.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "skills/Bomb.h"
#include "skills/Lazer.h"
#include "story/AutoDestroy.h"
#include "story/CameraManager.h"
#include "story/DataManager.h"

namespace volleyra_app {

using namespace Corvane::Volleyra;
using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::MeshRenderer;
using platform::PrimitiveType;
using platform::Quaternion;
using platform::Ref;
using platform::TextMesh;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

// The board camera draws just these layers, so a new board object left on another layer will not
// show up on the board.
uint32_t BoardLayers::CameraMask() {
  return platform::LayerMask::GetMaskOfLayers({Ball, Wall, Floor, Brick, Pickup, BoardView, VFX});
}

// Handed to the ball template for its rays. Wall and Brick are here because the contact table
// below leaves them out for balls; BoardView and VFX are absent, so labels, beams and clearing
// areas do not stop a ray.
uint32_t BoardLayers::BallRayMask() { return platform::LayerMask::GetMaskOfLayers({Wall, Floor, Brick, Pickup}); }

void SetUpBoardLayers() {
  platform::LayerMask::SetLayerName(BoardLayers::Ball, "Ball");
  platform::LayerMask::SetLayerName(BoardLayers::Wall, "Wall");
  platform::LayerMask::SetLayerName(BoardLayers::Floor, "Floor");
  platform::LayerMask::SetLayerName(BoardLayers::Brick, "Brick");
  platform::LayerMask::SetLayerName(BoardLayers::Pickup, "Pickup");
  platform::LayerMask::SetLayerName(BoardLayers::BoardView, "BoardView");
  platform::LayerMask::SetLayerName(BoardLayers::VFX, "VFX");

  // Only these pairs need contacts: balls land on the floor and collect pickups, the add-ball
  // pickup notices the floor, and laser and blast areas reach bricks and super cells. Everything
  // else (500 balls resting in one spot, rows of touching bricks) would only cost time.
  struct Pair {
    int a, b;
  };
  static constexpr Pair kContacts[] = {{BoardLayers::Ball, BoardLayers::Floor},
                                       {BoardLayers::Ball, BoardLayers::Pickup},
                                       {BoardLayers::Pickup, BoardLayers::Floor},
                                       {BoardLayers::Brick, BoardLayers::VFX}};
  static constexpr int kBoard[] = {BoardLayers::Ball,   BoardLayers::Wall,      BoardLayers::Floor, BoardLayers::Brick,
                                   BoardLayers::Pickup, BoardLayers::BoardView, BoardLayers::VFX};
  auto& world = platform::PhysicsWorld::Current();
  // Compares each board layer with every layer index, in both orders, so (Floor, Ball) matches the
  // listed (Ball, Floor) while (Ball, Brick) matches nothing and is ignored. Two board layers are
  // visited twice with the same answer. Listed pairs are also switched back on, so a second call
  // leaves the same table.
  for (int a : kBoard) {
    for (int b = 0; b < platform::LayerMask::kLayerCount; ++b) {
      bool wanted = false;
      for (const Pair& p : kContacts) wanted |= (p.a == a && p.b == b) || (p.a == b && p.b == a);
      world.IgnoreLayerCollision(a, b, !wanted);
    }
  }
}

namespace {

// The emission colour counts only when `emission` is true; otherwise it is dropped and the keyword
// stays untouched. Callers that need transparency or additive drawing set the blend mode on the
// result.
MaterialPtr Flat(Color c, bool emission = false, Color emissionColor = Color::black()) {
  auto m = platform::Material::Create(platform::ShaderKind::Unlit, c);
  if (emission) {
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", emissionColor);
  }
  return m;
}

// Unlike Flat, this turns the emission keyword on even when the emission colour is the default
// black.
MaterialPtr Lit(Color c, Color emissionColor = Color::black()) {
  auto m = platform::Material::Create(platform::ShaderKind::Lit, c);
  m->EnableKeyword("_EMISSION");
  m->SetColor("_EmissionColor", emissionColor);
  return m;
}

// Overwrites the layer of the object and of everything below it, so a child that needs a different
// layer must be given it after this call. The brick's number and the laser's beams depend on that
// order.
void SetLayerRecursive(GameObject* go, int layer) {
  go->SetLayer(layer);
  for (size_t i = 0; i < go->childObjectCount(); ++i) SetLayerRecursive(go->childObject(i), layer);
}

// Position, scale and angles are local, so a part placed under a scaled part shrinks with it: the
// bomb's fuse at height 0.56 under a body scaled 0.72 sits about 0.40 above the body's centre.
GameObject* Part(PrimitiveType type, const char* name, GameObject* parent, MaterialPtr material, Vector3 localPos,
                 Vector3 scale, Vector3 euler = {}) {
  GameObject* go = platform::CreatePrimitive(type, name, parent->transform(), std::move(material));
  Transform* t = go->transform();
  t->SetLocalPosition(localPos);
  t->SetLocalScale(scale);
  t->SetLocalEulerAngles(euler);
  return go;
}

// Creates the label as its own child object, so a caller can move it to another layer than the
// mesh it belongs to. The outline and sorting order are the same for all labels made here; callers
// choose just the place, size and words.
TextMesh* Label(const char* name, GameObject* parent, Vector3 localPos, float em, const std::string& text) {
  GameObject* go = platform::GameObject::Create(name, parent->transform());
  go->transform()->SetLocalPosition(localPos);
  auto* label = go->AddComponent<TextMesh>();
  label->text = text;
  label->characterSize = em;
  label->outlineWidth = 0.09f;
  label->outlineColor = Color{0.02f, 0.02f, 0.06f, 0.9f};
  label->sortingOrder = 10;
  return label;
}

// --- bricks -------------------------------------------------------------------------------------

const char* CellTypeName(CellType t) {
  switch (t) {
    case CellType::Square: return "Square";
    case CellType::Triangle0: return "Triangle0";
    case CellType::Triangle90: return "Triangle90";
    case CellType::Triangle180: return "Triangle180";
    case CellType::Triangle270: return "Triangle270";
  }
  // Reached only by a value without a case above, which would name its template "Cell_Cell".
  return "Cell";
}

// Makes one inactive-in-play pattern per cell type: tag, Cell, one collider, a body and a number,
// then the wiring and the layers. A square gets a box and a triangle a polygon; the other pointer
// stays null and is passed to Wire that way.
Cell* MakeBrickTemplate(platform::Scene& scene, CellType type) {
  GameObject* root = scene.CreateTemplate(std::string("Cell_") + CellTypeName(type));
  root->SetTag(Constants::HITABLE_TAG);
  auto* cell = root->AddComponent<Cell>();
  // The drawn body is smaller than the one-unit collider, which leaves a visible gap of 0.1
  // between neighbours (0.05 on each side) while their colliders still touch.
  const float body = 0.9f;
  platform::BoxCollider2D* box = nullptr;
  platform::PolygonCollider2D* poly = nullptr;
  GameObject* mesh = nullptr;
  TextMesh* label = nullptr;
  if (type == CellType::Square) {
    // The collider fills the whole cell, so a ball never slips between two touching bricks.
    box = root->AddComponent<platform::BoxCollider2D>(Vector2(1, 1));
    mesh = Part(PrimitiveType::Cube, "Body", root, Flat(Color::white()), {0, 0, 0}, {body, body, 0.35f});
    // The body is 0.35 deep around z 0, so its front face is at -0.175; the number at -0.3 stands
    // clear in front of it.
    label = Label("Number", root, {0, 0, -0.3f}, 0.42f, "1");
  } else {
    // The turn comes from the distance to Triangle0 in the enum: Triangle180 is two steps on, so 2
    // * 90 = 180 degrees. The four triangle values must therefore stay consecutive and in this
    // order.
    const float turn = 90.0f * static_cast<float>(static_cast<int>(type) - static_cast<int>(CellType::Triangle0));
    const Quaternion q = Quaternion::Euler(0, 0, turn);
    // The right angle sits at (-0.5, -0.5) before the turn; the legs run along +x and +y.
    std::vector<Vector2> points;
    // The corners are turned here instead of the root, which keeps the root and its number
    // upright. For a 90 degree turn the right angle moves from (-0.5, -0.5) to (0.5, -0.5), and
    // the body mesh gets the same turn so that the picture and the collider agree.
    for (Vector3 corner : {Vector3(-0.5f, -0.5f, 0), Vector3(0.5f, -0.5f, 0), Vector3(-0.5f, 0.5f, 0)}) {
      Vector3 p = q * corner;
      points.emplace_back(p.x, p.y);
    }
    poly = root->AddComponent<platform::PolygonCollider2D>(points);
    mesh = Part(PrimitiveType::RightTrianglePrism, "Body", root, Flat(Color::white()), {0, 0, 0},
                {body, body, 0.35f}, {0, 0, turn});
    // The number sits in the wide part of the triangle, near the right angle.
    Vector3 at = q * Vector3(-0.19f, -0.19f, 0);
    // Only the position was turned, so the digits stay level. An offset of 0.19 is slightly nearer
    // the right angle than the triangle's centroid at about 0.167, and the number is smaller than
    // the square's 0.42 to fit the narrower shape.
    label = Label("Number", root, {at.x, at.y, -0.3f}, 0.3f, "1");
  }
  // Exactly one of box and poly is set here.
  cell->Wire(mesh->GetComponent<MeshRenderer>(), label, box, poly);
  root->AddComponent<BrickFeedback>()->cell = cell;
  SetLayerRecursive(root, BoardLayers::Brick);
  // Must follow the recursive call, which has just put the label on the Brick layer along with the
  // body.
  label->gameObject()->SetLayer(BoardLayers::BoardView);
  return cell;
}

// --- super cells --------------------------------------------------------------------------------

// Tuning of the super cells, modelled for a pitch of one world unit like every board template.
struct SuperCellLook {
  // Beams: thickness at the flash and while holding, and the seconds of each step.
  float maxStrength = 0.75f, spreadDuration = 0.12f;
  float normalStrength = 0.32f, normalDuration = 0.3f;
  float offDelay = 0.1f, offDuration = 0.2f;
  float shakeDuration = 0.35f, shakeStrength = 0.35f, hideDuration = 0.18f;
  int shakeVibrato = 14;
  Color laserBase{0.2f, 0.85f, 1.0f, 1}, laserEmission{0.1f, 0.6f, 0.9f, 1};
  Color beamColor{0.92f, 0.98f, 1.0f, 1}, beamGlow{0.2f, 0.6f, 0.95f, 0.8f};
  // Bomb: the body swells from 0.72 to this over expDuation seconds, then bursts.
  float expStrength = 1.15f, expDuation = 0.28f;
  Color bombBase{0.16f, 0.14f, 0.2f, 1}, bombEmission{0.9f, 0.25f, 0.05f, 1};
  // Reaches: a laser's half-beam and clearing area outrun any board; a bomb clears 3 x 3 cells.
  // Across its line an area stays inside its own cells, clear of the neighbours' colliders.
  float beamLength = 7.0f, laserAreaLength = 24.0f, areaThickness = 0.8f, blastSize = 2.8f;
};

// Makes the trigger box a laser or bomb clears bricks with, centred on the cell, with a link back
// to the component that owns it. The layer is not set here: the caller moves the area to VFX once
// the rest of the super cell has its layer, and without that step it would not meet the Brick
// layer.
GameObject* ClearingAreaObject(GameObject* root, platform::Component* owner, Vector2 size) {
  GameObject* go = GameObject::Create("ClearingArea", root->transform());
  go->SetTag(Constants::VFX_TAG);
  auto* box = go->AddComponent<platform::BoxCollider2D>(size);
  box->SetIsTrigger(true);
  go->AddComponent<ClearingArea>()->owner = owner;
  return go;
}

// The bomb's burst: a bright flash and a spray of embers over the 3 x 3 cells, gone by itself.
GameObject* MakeExplosionTemplate(platform::Scene& scene) {
  GameObject* root = scene.CreateTemplate("BombExplosion");
  auto* ps = root->AddComponent<platform::ParticleSystem>();
  ps->main.duration = 0.4f;
  ps->main.loop = false;
  ps->main.startLifetime = platform::MinMaxCurve(0.3f, 0.6f);
  ps->main.startSpeed = platform::MinMaxCurve(4.0f, 11.0f);
  ps->main.startSize = platform::MinMaxCurve(0.22f, 0.55f);
  ps->main.startColor = platform::MinMaxGradient(Color{1.0f, 0.85f, 0.35f, 1}, Color{1.0f, 0.35f, 0.08f, 1});
  ps->main.drag = 3.0f;
  // Particles already thrown out keep their own path in the world instead of moving with the
  // object.
  ps->main.simulationSpace = platform::ParticleSystemSimulationSpace::World;
  // A zero rate leaves the burst on the next line as the one source of embers.
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {platform::ParticleBurst{0.0f, 64, 1, 0.5f}};
  ps->shape.shapeType = platform::ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.4f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.0f;
  ps->sizeOverLifetime.end = 0.1f;

  GameObject* flashObject = GameObject::Create("Flash", root->transform());
  auto* flash = flashObject->AddComponent<platform::ParticleSystem>();
  flash->main.duration = 0.2f;
  flash->main.loop = false;
  flash->main.startLifetime = 0.18f;
  flash->main.startSpeed = 0.0f;
  flash->main.startSize = 3.2f;
  flash->main.startColor = Color{1.0f, 0.9f, 0.6f, 0.9f};
  flash->main.simulationSpace = platform::ParticleSystemSimulationSpace::World;
  flash->emission.rateOverTime = 0.0f;
  flash->emission.bursts = {platform::ParticleBurst{0.0f, 1, 1, 0.5f}};
  // With no shape and no speed, the single flash particle stays at the centre and just grows, from
  // 0.6 to 1.2 times its size of 3.2.
  flash->shape.enabled = false;
  flash->sizeOverLifetime.enabled = true;
  flash->sizeOverLifetime.start = 0.6f;
  flash->sizeOverLifetime.end = 1.2f;

  // Twice the longest ember lifetime of 0.6, and the burst starts at time zero, so the object goes
  // after its last particle has faded.
  root->AddComponent<AutoDestroy>()->Time = 1.2f;
  // Nothing in this template has a collider, so the layer matters for drawing alone; BoardView is
  // in the camera's mask.
  SetLayerRecursive(root, BoardLayers::BoardView);
  return root;
}

// Builds the parts that all three types share (tag, SuperCell, solid box, feedback) around a bomb
// or laser branch. Each branch fills in `area`, and the laser branch also fills `beams`, which the
// shared tail uses for the feedback and the layers. `explosion` is used by the bomb alone.
SuperCell* MakeSuperCellTemplate(platform::Scene& scene, SuperCellType type, GameObject* explosion) {
  // Indexed by the enum's value, so the names must stay in the order of SuperCellType; a new type
  // needs an entry here as well.
  static const char* kNames[] = {"SuperCell_HLAZER", "SuperCell_VLAZER", "SuperCell_BOMB"};
  const SuperCellLook look;
  GameObject* root = scene.CreateTemplate(kNames[static_cast<int>(type)]);
  root->SetTag(Constants::HITABLE_TAG);
  auto* cell = root->AddComponent<SuperCell>();
  cell->Type = type;
  auto* solid = root->AddComponent<platform::BoxCollider2D>(Vector2(1, 1));  // the body balls bounce off
  GameObject* area = nullptr;
  std::vector<GameObject*> beams;
  if (type == SuperCellType::BOMB) {
    auto* bomb = root->AddComponent<Bomb>();
    // The 0.72 scale is the size the swelling starts from, so changing it changes how far the body
    // has to grow to reach expStrength.
    GameObject* body = Part(PrimitiveType::Sphere, "Body", root, Lit(look.bombBase, look.bombEmission),
                            {0, -0.04f, 0}, {0.72f, 0.72f, 0.72f});
    // The fuse rides on the body, so it swells and vanishes with it.
    Part(PrimitiveType::Cylinder, "Fuse", body, Flat({1.0f, 0.75f, 0.2f, 1}, true, {1.0f, 0.5f, 0.1f, 1}),
         {0.22f, 0.56f, 0}, {0.14f, 0.28f, 0.14f}, {0, 0, -30});
    bomb->ExpEffect = explosion;
    bomb->CellRenderer = body->GetComponent<MeshRenderer>();
    bomb->SuperCell = cell;
    bomb->CellBaseColor = look.bombBase;
    bomb->CellEmissionColor = look.bombEmission;
    bomb->expStrength = look.expStrength;
    bomb->expDuation = look.expDuation;
    bomb->colision = solid;
    bomb->EffectAngles = Vector3::zero();
    // A side of 2.8 reaches 1.4 from the centre. The eight neighbours span 0.5 to 1.5 and are
    // touched, while the cells beyond them begin at 1.5 and are missed by 0.1.
    area = ClearingAreaObject(root, bomb, {look.blastSize, look.blastSize});
    bomb->boxCol = area->GetComponent<platform::BoxCollider2D>();
  } else {
    const bool horizontal = type == SuperCellType::HLAZER;
    auto* laser = root->AddComponent<Lazer>();
    GameObject* body = Part(PrimitiveType::Cube, "Body", root, Lit(look.laserBase, look.laserEmission), {0, 0, 0},
                            {0.82f, 0.82f, 0.3f});
    // Its offset is in the body's scaled space: 0.67 * 0.3 is about 0.2, just in front of the
    // body's face at 0.15. The long side runs along the beam's direction, which tells the two
    // lasers apart.
    Part(PrimitiveType::Quad, "Stripe", body, Flat(Color::white(), true, {0.8f, 0.95f, 1.0f, 1}), {0, 0, -0.67f},
         horizontal ? Vector3(0.85f, 0.2f, 1) : Vector3(0.2f, 0.85f, 1));
    // Each half runs from the cell's centre outwards; only its thickness is animated. A soft
    // additive sheath around a white core; no halo, which would be as wide as the beam is long.
    const float half = look.beamLength * 0.5f;
    for (int side : {-1, 1}) {
      // A quad grows both ways from its middle, so each half is centred half a length out: with a
      // length of 7 the right one sits at 3.5 and covers 0 to 7. For the vertical laser the same
      // offset goes on y.
      const Vector3 at = horizontal ? Vector3(side * half, 0, 0) : Vector3(0, side * half, 0);
      const Vector3 size = horizontal ? Vector3(look.beamLength, look.normalStrength, 1)
                                      : Vector3(look.normalStrength, look.beamLength, 1);
      auto sheath = Flat(look.beamGlow);
      sheath->blend = platform::BlendMode::Additive;
      // The side alone picks the name, so on a vertical laser "LazerLeft" is the lower half.
      GameObject* beam = Part(PrimitiveType::Quad, side < 0 ? "LazerLeft" : "LazerRight", root, sheath, at, size);
      beam->GetComponent<MeshRenderer>()->glowHalo = 0;
      // Scaled relative to the sheath, so it follows the beam's thickness by itself: 0.3 of 0.32
      // is about 0.1 while holding, and 0.3 of 0.75 is about 0.23 at the flash.
      GameObject* core = Part(PrimitiveType::Quad, "Core", beam, Flat(look.beamColor), {0, 0, -0.01f},
                              horizontal ? Vector3(1, 0.3f, 1) : Vector3(0.3f, 1, 1));
      core->GetComponent<MeshRenderer>()->glowHalo = 0;
      beams.push_back(beam);
    }
    // The loop above pushes side -1 first, so index 0 is the left or lower half.
    laser->LazerLeft = beams[0];
    laser->LazerRight = beams[1];
    laser->CellRenderer = body->GetComponent<MeshRenderer>();
    laser->SuperCell = cell;
    laser->direction = horizontal ? Lazer::Direction::horizontal : Lazer::Direction::verticle;
    laser->CellBaseColor = look.laserBase;
    laser->CellEmissionColor = look.laserEmission;
    laser->maxStrength = look.maxStrength;
    laser->spreadDuration = look.spreadDuration;
    laser->normalStrength = look.normalStrength;
    laser->normalDuration = look.normalDuration;
    laser->offDuration = look.offDuration;
    laser->offDelay = look.offDelay;
    laser->shakeDuration = look.shakeDuration;
    laser->shakeStrength = look.shakeStrength;
    laser->hideDuration = look.hideDuration;
    laser->shakeVibrato = look.shakeVibrato;
    laser->colision = solid;
    // A length of 24 reaches 12 to each side, and a thickness of 0.8 reaches 0.4 across, short of
    // the neighbouring lines, whose colliders begin at 0.5.
    area = ClearingAreaObject(root, laser,
                              horizontal ? Vector2(look.laserAreaLength, look.areaThickness)
                                         : Vector2(look.areaThickness, look.laserAreaLength));
    laser->boxCol = area->GetComponent<platform::BoxCollider2D>();
  }
  auto* feel = root->AddComponent<SuperCellFeedback>();
  feel->cell = cell;
  // True for the lasers; a bomb leaves `beams` empty, so its feedback keeps null beam handles and
  // a beam length of zero and gets just a flash colour.
  if (beams.size() == 2) {
    feel->beamLeft = beams[0]->transform();
    feel->beamRight = beams[1]->transform();
    feel->beamLength = look.beamLength;
    feel->flashColor = look.laserBase;
  } else {
    feel->flashColor = Color{1.0f, 0.7f, 0.3f, 1};
  }
  SetLayerRecursive(root, BoardLayers::Brick);
  // Beams and clearing areas live on the effects layer, the one bricks and super cells meet.
  area->SetLayer(BoardLayers::VFX);
  // These two steps must come after the whole root went to Brick. The beams need the recursive
  // form because each has a core below it, while the area has no children.
  for (GameObject* beam : beams) SetLayerRecursive(beam, BoardLayers::VFX);
  return cell;
}

// --- pickups ------------------------------------------------------------------------------------

GameObject* PickupRoot(platform::Scene& scene, const char* name) {
  // Common base of the pickups: tag and a trigger whose radius of 0.3 matches the rings' drawn
  // diameter of 0.6. Callers add the feedback, the pickup component and the parts, and then set
  // the layer on the whole tree.
  GameObject* root = scene.CreateTemplate(name);
  root->SetTag(Constants::PICKABLE_TAG);
  auto* trigger = root->AddComponent<platform::CircleCollider2D>(0.3f);
  trigger->SetIsTrigger(true);
  return root;
}

}  // namespace

// Needs a current engine, and builds into that engine's scene. An empty configDir falls back to
// BoardData's own directory. The launcher and the controller are activated near the end of their
// blocks, once their links are set.
BoardScene BuildBoardScene(const BoardSceneOptions& options) {
  platform::Engine& engine = platform::Engine::Current();
  platform::Scene& scene = engine.scene();
  const std::string dir = options.configDir.empty() ? BoardData::ConfigDir() : options.configDir;
  // Designer data first: a bad file stops the build before any object exists.
  BoardSettings settings = BoardData::LoadBoard(dir + "/" + BoardData::BoardFile);
  BoardTemplateSettings look = options.templates;
  BoardTemplates::Load(dir + "/" + BoardTemplates::File, look);

  SetUpBoardLayers();
  BoardScene out;

  // Board camera: orthographic over the lower part of the frame.
  {
    GameObject* go = GameObject::Create("BoardCamera");
    go->transform()->SetPosition(options.cameraPosition);
    auto* cam = go->AddComponent<platform::Camera>();
    cam->orthographic = true;
    cam->rect = options.viewport;
    // The orthographic size is half the visible height, so the width comes out as asked: a
    // viewWidth of 9 at an aspect of 0.75 gives 6, a view 12 high and 12 * 0.75 = 9 wide.
    cam->orthographicSize = options.viewWidth / (2.0f * cam->aspect());
    cam->depth = 1;
    cam->clearFlags = platform::CameraClearFlags::SolidColor;
    cam->backgroundColor = look.backdropColor;
    cam->cullingMask = BoardLayers::CameraMask();
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 50.0f;
    out.camera = cam;
    // The camera director publishes the board camera; a board without one publishes it here.
    if (!CameraManager::Instantiate || !CameraManager::CalculateCam) CameraManager::CalculateCam = cam;
  }
  const platform::Rect screen = CameraTools::GetScreenRect(*out.camera);
  // The layout the board controller will compute at its start, for the pieces drawn around it.
  const int rows = settings.numberOfRow, columns = settings.numberOfColumn;
  // One pitch more than the columns: half a pitch is left at each side for the walls. A screen 8
  // wide with 7 columns gives s = 1 and a field 7 wide between the walls' inner edges.
  const float s = screen.width / static_cast<float>(columns + 1);
  // The height left over once rows + 1 pitches are taken: a view 12 high with 9 rows and s = 1
  // leaves 12 - 10 = 2. It is shared out as 0.7 below and 0.3 above.
  const float spare = 2.0f * out.camera->orthographicSize - s * static_cast<float>(rows + 1);
  const float yMax = screen.y + screen.height, xMax = screen.x + screen.width;
  // Continuing with screen.y = 0: 0.7 * 2 + 12 / 10 = 2.6. The second term divides the full height
  // by the rows, so it differs from s (1.2 against 1).
  const float launcherY = screen.y + 0.7f * spare + screen.height / static_cast<float>(rows + 1);
  // An eighth of a pitch under the launcher's centre: 2.6 - 0.125 = 2.475 in the same example.
  const float floorTop = launcherY - 0.125f * s;
  // In the same example 12 - 0.3 * 2 + 0.5 = 11.9. Together with floorTop this bounds both the
  // effects' field and the drawn one.
  const float topWallBottom = yMax - 0.3f * spare + 0.5f * s;

  // The feedback's pools, sized to the board's pitch, and the field the beams must stay inside.
  {
    GameObject* go = GameObject::Create("BoardEffects");
    auto* fx = go->AddComponent<BoardEffects>();
    // The camera's transform goes in for the kick, which is why the camera has to be built before
    // the effects.
    fx->Build(look.effects, s, BoardLayers::BoardView, out.camera->transform());
    const float left = screen.x + 0.5f * s, right = xMax - 0.5f * s;
    // With the numbers above this is x 0.5, y 2.475, width 7 and height 9.425.
    fx->SetField({left, floorTop, right - left, topWallBottom - floorTop});
    out.effects = fx;
  }

  {
    GameObject* go = GameObject::Create("BoardAudio");
    // One source shared by the ball template and the controller, both of which are given it
    // further down.
    out.boardAudio = go->AddComponent<platform::AudioSource>();
  }

  // Walls and floor; the board controller places and sizes them.
  auto wall = [&](const char* name, int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    return go->AddComponent<platform::BoxCollider2D>(Vector2(1, 1));
  };
  out.leftWall = wall("LeftWall", BoardLayers::Wall);
  out.rightWall = wall("RightWall", BoardLayers::Wall);
  out.topWall = wall("TopWall", BoardLayers::Wall);
  // The floor has a layer of its own because balls and pickups need contacts with it; the contact
  // table has no pair for Wall.
  out.bottomWall = wall("BottomWall", BoardLayers::Floor);
  out.bottomWall->gameObject()->SetTag(Constants::FLOOR_TAG);

  // The playing field, lighter than the backdrop, between the walls' inner edges.
  {
    GameObject* field = platform::CreatePrimitive(PrimitiveType::Quad, "BoardField", nullptr, Flat(look.boardColor));
    // The same edges as the field given to the effects; change both together, or the beams would
    // be clipped to something other than what is drawn.
    const float left = screen.x + 0.5f * s, right = xMax - 0.5f * s;
    // Placed by its centre and scaled to its full size. A z of 2 keeps it behind the pieces, which
    // are modelled around z 0.
    field->transform()->SetPosition({(left + right) * 0.5f, (floorTop + topWallBottom) * 0.5f, 2.0f});
    field->transform()->SetLocalScale({right - left, topWallBottom - floorTop, 1});
    field->SetLayer(BoardLayers::BoardView);
  }
  // The bottom line starts at the floor's centre; the controller lifts it by half a unit onto the
  // floor's upper edge.
  {
    GameObject* line = platform::CreatePrimitive(PrimitiveType::Quad, "BottomWallLine", nullptr,
                                                 Flat({1.0f, 0.3f, 0.45f, 1}, true, {0.9f, 0.15f, 0.3f, 1}));
    line->transform()->SetPosition({0, floorTop - 0.5f, 0});
    // The screen's width less half a pitch at each side, so the line ends at the walls' inner
    // edges.
    line->transform()->SetLocalScale({screen.width - s, 0.05f, 1});
    line->GetComponent<MeshRenderer>()->glowHalo = 0;  // a halo as wide as the board would wash it out
    line->SetLayer(BoardLayers::BoardView);
    out.bottomWallLine = line;
  }

  // Ball template.
  {
    GameObject* root = scene.CreateTemplate("Ball");
    root->SetTag(Constants::BALL_TAG);
    auto* trigger = root->AddComponent<platform::CircleCollider2D>(look.ballColliderRadius);
    // A trigger reports contacts without being pushed by them; the ray mask passed to Wire below
    // covers the surfaces to hit.
    trigger->SetIsTrigger(true);
    auto* ball = root->AddComponent<Ball>();
    GameObject* body = Part(PrimitiveType::Sphere, "Body", root, Flat(look.ballColor), {0, 0, -0.05f},
                            Vector3::one() * look.ballDiameter);
    ball->BaseColor = look.ballColor;
    ball->EmissionColor = Color::black();
    ball->X2BaseColor = look.ballX2Color;
    ball->X2EmissionColor = look.ballX2Emission;
    ball->SetTimeToConsiderBeingStuck(look.ballStuckSeconds);
    // Balls copied from this template share the board's audio source and the ray mask.
    ball->Wire(body->GetComponent<MeshRenderer>(), out.boardAudio.get(), platform::Synth::BrickHit(),
               platform::Synth::Pickup(), BoardLayers::BallRayMask());
    // The trails: every ball writes its ribbon into one mesh, drawn in world space in one call.
    GameObject* strip = scene.CreateGameObject("BallTrails");
    // White, because the colour is given to the trail component and not to the material.
    auto stripMaterial = Flat(Color::white());
    stripMaterial->blend = platform::BlendMode::Transparent;
    // The mesh starts empty; the ball's trail component is handed this filter to write into.
    auto* stripFilter = strip->AddComponent<platform::MeshFilter>(std::make_shared<platform::Mesh>());
    strip->AddComponent<MeshRenderer>(stripMaterial)->glowHalo = 0;
    // The strip is a scene object outside the ball's tree, so the recursive call on the ball does
    // not reach it and it needs its layer here.
    strip->SetLayer(BoardLayers::Ball);
    auto* trail = root->AddComponent<BallTrail>();
    trail->ball = ball;
    trail->strip = stripFilter;
    trail->length = look.effects.trailLength;
    trail->width = look.ballDiameter * 0.85f;
    trail->color = look.ballColor;
    SetLayerRecursive(root, BoardLayers::Ball);
    out.ballTemplate = ball;
  }
  // Aiming dot template.
  {
    auto m = Flat({1, 1, 1, 0.85f});
    // Lets the board show through the dot, whose colour has an alpha of 0.85.
    m->blend = platform::BlendMode::Transparent;
    GameObject* dot = platform::CreatePrimitiveTemplate(PrimitiveType::Disc, "TrajectoryDot", m);
    dot->transform()->SetLocalScale({0.13f, 0.13f, 1});
    dot->SetLayer(BoardLayers::BoardView);
    out.dotTemplate = dot;
  }

  // The order counts: cellPrefabs receives the templates in this sequence, and brickProbabilities
  // in the board's file holds one weight for each.
  for (CellType t : {CellType::Square, CellType::Triangle0, CellType::Triangle90, CellType::Triangle180,
                     CellType::Triangle270})
    out.brickTemplates.emplace_back(MakeBrickTemplate(scene, t));
  // Made first because the bomb's template keeps a link to it.
  GameObject* explosion = MakeExplosionTemplate(scene);
  // The same rule holds here as for the bricks: horizontal laser, vertical laser, bomb is the
  // order superCellPrefabs gets.
  for (SuperCellType t : {SuperCellType::HLAZER, SuperCellType::VLAZER, SuperCellType::BOMB})
    out.superCellTemplates.emplace_back(MakeSuperCellTemplate(scene, t, explosion));

  // Pickups: four shapes that differ at a glance (a ring with a ball, a spinning coin, a diamond,
  // an arrow), each saying what it gave as a ball takes it. The feedback comes before the pickup's
  // own component: taking a pickup switches its collider off, and later components hear nothing.
  auto feel = [](GameObject* root, PickupFeedback::Kind kind, std::string label, Color color, std::string english,
                 std::string vietnamese) {
    auto* f = root->AddComponent<PickupFeedback>();
    f->kind = kind;
    f->label = std::move(label);
    f->color = color;
    f->legendEnglish = std::make_shared<const std::string>(std::move(english));
    f->legendVietnamese = std::make_shared<const std::string>(std::move(vietnamese));
  };
  {
    const Color green{0.2f, 0.9f, 0.45f, 1};
    GameObject* root = PickupRoot(scene, "AddBall");
    feel(root, PickupFeedback::Kind::AddBall, "+1", green, "Green ring: one more ball from the next turn",
         "Vòng xanh: thêm một bóng từ lượt sau");
    root->AddComponent<AddBall>();
    Part(PrimitiveType::Disc, "Ring", root, Flat(green, true, {0.1f, 0.55f, 0.25f, 1}), {0, 0, 0}, {0.6f, 0.6f, 1});
    // The ring is a full disc with this smaller one over it in the field's colour: 0.6 less 0.44
    // leaves a band 0.08 wide. It has to use boardColor, or the middle would stand out from the
    // field.
    Part(PrimitiveType::Disc, "Hole", root, Flat(look.boardColor), {0, 0, -0.02f}, {0.44f, 0.44f, 1})
        ->GetComponent<MeshRenderer>()
        ->glowHalo = 0;
    Part(PrimitiveType::Sphere, "Body", root, Flat(look.ballColor), {0, 0, -0.1f}, {0.26f, 0.26f, 0.26f});
    SetLayerRecursive(root, BoardLayers::Pickup);
    out.addBallTemplate = root->GetComponent<AddBall>();
  }
  {
    const Color gold{1.0f, 0.8f, 0.2f, 1};
    GameObject* root = PickupRoot(scene, "AddCoin");
    // Built from the same setting as the coin's amount below, so the floating label and the gain
    // agree: a setting of 5 shows "+5".
    feel(root, PickupFeedback::Kind::AddCoin, "+" + std::to_string(look.coinsPerPickup), gold,
         "Coin: gold to spend in the shop", "Đồng xu: vàng để mua trong cửa hàng");
    auto* coin = root->AddComponent<AddCoin>();
    // The quarter turn about x points the cylinder's flat faces at the viewer. The face added
    // under it is 0.62 as wide and 1.4 times as thick, so it stands out on both sides.
    GameObject* body = Part(PrimitiveType::Cylinder, "Body", root, Lit(gold, {0.45f, 0.3f, 0.0f, 1}), {0, 0, 0},
                            {0.46f, 0.07f, 0.46f}, {90, 0, 0});
    // A raised rim on both faces: the coin reads as a coin even edge-on.
    Part(PrimitiveType::Cylinder, "Face", body, Lit({1.0f, 0.92f, 0.5f, 1}, {0.3f, 0.22f, 0.0f, 1}), {0, 0, 0},
         {0.62f, 1.4f, 0.62f});
    coin->Coint = look.coinsPerPickup;
    coin->rotateDuration = look.coinRotateDuration;
    coin->Wire(body->GetComponent<MeshRenderer>());
    SetLayerRecursive(root, BoardLayers::Pickup);
    out.addCoinTemplate = coin;
  }
  {
    GameObject* root = PickupRoot(scene, "X2Damage");
    feel(root, PickupFeedback::Kind::X2Damage, "x2", look.ballX2Color, "x2: double damage for the rest of the volley",
         "x2: gấp đôi sát thương cho loạt bắn này");
    auto* x2 = root->AddComponent<X2Damage>();
    // The 45 degree turn makes the square a diamond whose points reach about 0.31 from the centre.
    GameObject* body = Part(PrimitiveType::Cube, "Body", root, Flat(look.ballX2Color), {0, 0, 0},
                            {0.44f, 0.44f, 0.16f}, {0, 0, 45});
    // Its front lies at 0.03 - 0.05 = -0.02, behind the body's at -0.08, so just a border of 0.05
    // shows along each side.
    Part(PrimitiveType::Cube, "Frame", root, Flat({1.0f, 0.92f, 0.8f, 1}), {0, 0, 0.03f}, {0.54f, 0.54f, 0.1f},
         {0, 0, 45});
    x2->renderer = body->GetComponent<MeshRenderer>();
    x2->X2BaseColor = look.ballX2Color;
    x2->X2EmissionColor = look.ballX2Emission;
    Label("Label", root, {0, 0, -0.2f}, 0.28f, "x2");
    // The label stays on the Pickup layer with the rest, unlike a brick's number; the camera draws
    // both layers.
    SetLayerRecursive(root, BoardLayers::Pickup);
    out.x2DamageTemplate = x2;
  }
  {
    const Color blue{0.25f, 0.6f, 1.0f, 1};
    GameObject* root = PickupRoot(scene, "GridUp");
    feel(root, PickupFeedback::Kind::GridUp, "UP", blue, "Blue arrow: lifts the whole board one row",
         "Mũi tên xanh: nâng cả bảng lên một hàng");
    root->AddComponent<GridUp>();
    Part(PrimitiveType::Disc, "Ring", root, Flat(blue, true, {0.1f, 0.3f, 0.7f, 1}), {0, 0, 0}, {0.6f, 0.6f, 1});
    Part(PrimitiveType::Cone, "Arrow", root, Flat(Color::white()), {0, 0.07f, -0.1f}, {0.3f, 0.22f, 0.3f});
    // Spans from -0.19 to -0.01 in height, below the cone's centre at 0.07, so the two read as one
    // arrow.
    Part(PrimitiveType::Quad, "Stem", root, Flat(Color::white()), {0, -0.1f, -0.1f}, {0.09f, 0.18f, 1});
    SetLayerRecursive(root, BoardLayers::Pickup);
    out.gridUpTemplate = root->GetComponent<GridUp>();
  }

  // Launcher: body, remaining-balls label, dots. Built inactive so its fields are set before it wakes.
  {
    GameObject* go = GameObject::Create("Player");
    go->SetActive(false);
    // The height worked out above, so the launcher's centre sits an eighth of a pitch over the
    // floor's upper edge.
    go->transform()->SetPosition({0, launcherY, 0});
    auto* player = go->AddComponent<Player>();
    GameObject* mesh = GameObject::Create("Mesh", go->transform());
    GameObject* dome = Part(PrimitiveType::Sphere, "Dome", mesh, Lit(look.launcherColor, look.launcherEmission),
                            {0, 0, 0}, {0.42f, 0.42f, 0.3f});
    auto ringMaterial = Flat({0.35f, 0.55f, 0.9f, 0.9f});
    ringMaterial->blend = platform::BlendMode::Transparent;
    GameObject* ring = Part(PrimitiveType::Disc, "Ring", mesh, ringMaterial, {0, 0, 0.05f}, {0.62f, 0.62f, 1});
    // A shade over the dome while the launcher does not listen.
    auto shadeMaterial = Flat({0.05f, 0.06f, 0.1f, 0.62f});
    shadeMaterial->blend = platform::BlendMode::Transparent;
    // The dome is 0.3 deep and its front reaches -0.15, so the shade at -0.2 lies before it. At
    // 0.5 wide it covers the 0.42 dome and stays inside the 0.62 ring.
    Part(PrimitiveType::Disc, "Shade", mesh, shadeMaterial, {0, 0, -0.2f}, {0.5f, 0.5f, 1});
    TextMesh* label = Label("RemainingBalls", go, {0.7f, 0.04f, -0.2f}, 0.3f, "x1");
    auto* placement = label->gameObject()->AddComponent<BallCountPlacement>();
    placement->label = label;
    // The middle of the visible width, computed from screen.x so that it holds when the camera is
    // not centred on zero.
    placement->boardCenterX = screen.x + 0.5f * screen.width;
    player->BaseColor = look.launcherColor;
    player->EmissionColor = look.launcherEmission;
    player->X2BaseColor = look.ballX2Color;
    player->X2EmissionColor = look.ballX2Emission;
    player->SetOffsetRotation(look.launcherOffsetRotation);
    player->SetNumberOfDots(look.numberOfDots);
    // Takes the ball and dot templates, so both blocks above must have run by now.
    player->Wire(out.ballTemplate.get(), out.dotTemplate.get(), label, mesh, dome->GetComponent<MeshRenderer>());
    auto* lookOfLauncher = go->AddComponent<LauncherLook>();
    lookOfLauncher->player = player;
    lookOfLauncher->ring = ring->transform();
    // The same material objects the ring and the shade were made with, so the look can change them
    // without going through the renderers.
    lookOfLauncher->ringMaterial = ringMaterial;
    lookOfLauncher->shadeMaterial = shadeMaterial;
    // Repeats the ring's material colour, as ringScale repeats the disc's 0.62 width; a change to
    // either must be made in both places.
    lookOfLauncher->ringColor = {0.35f, 0.55f, 0.9f, 0.9f};
    lookOfLauncher->ringScale = 0.62f;
    SetLayerRecursive(go, BoardLayers::BoardView);
    go->SetActive(true);
    out.player = player;
  }
  {
    GameObject* go = GameObject::Create("InputManager");
    auto* input = go->AddComponent<InputManager>();
    input->fallbackCamera = out.camera;
    out.input = input;
  }

  // Board controller, wired before it wakes (its creation hides the bottom line).
  {
    GameObject* go = GameObject::Create("GameManager");
    go->SetActive(false);
    auto* gm = go->AddComponent<GameManager>();
    // Copies the designer's board settings while the controller is still inactive, before it can
    // act on them.
    settings.ApplyTo(*gm);
    gm->player = out.player;
    gm->source = out.boardAudio;
    gm->gameOver = platform::Synth::Loss();
    gm->bottomWallLine = out.bottomWallLine;
    gm->leftWall = out.leftWall;
    gm->rightWall = out.rightWall;
    gm->topWall = out.topWall;
    gm->bottomWall = out.bottomWall;
    // Keeps the order of the templates, which the weights checked below have to follow.
    for (auto& c : out.brickTemplates) gm->cellPrefabs.push_back(c);
    for (auto& c : out.superCellTemplates) gm->superCellPrefabs.push_back(c);
    // One weight per template: the board's templates are made here, so board.json must follow them.
    if (settings.brickProbabilities.size() != out.brickTemplates.size())
      throw BoardDataError(BoardData::BoardFile, "/brickProbabilities",
                           "needs one weight per brick template (" + std::to_string(out.brickTemplates.size()) + ")");
    // Three super cell templates are built above, so the list must hold three weights; a shorter
    // or longer one ends the build with an error that names the field.
    if (settings.superCellProbabilities.size() != out.superCellTemplates.size())
      throw BoardDataError(BoardData::BoardFile, "/superCellProbabilities",
                           "needs one weight per super cell template (" +
                               std::to_string(out.superCellTemplates.size()) + ")");
    gm->addBallPrefab = out.addBallTemplate;
    gm->addCoinPrefab = out.addCoinTemplate;
    gm->x2DamagePrefab = out.x2DamageTemplate;
    gm->gridUpPrefab = out.gridUpTemplate;

    auto* difficulty = go->AddComponent<DifficultyConfig>();
    // Tells the difficulty loader what this board offers, here five brick and three super cell
    // templates, along with the starting cell counts.
    DifficultyShape shape;
    shape.brickTemplates = out.brickTemplates.size();
    shape.superCellTemplates = out.superCellTemplates.size();
    // Falls back to 30 levels when no data manager is present.
    shape.storyLevels = DataManager::Instantiate ? DataManager::Instantiate->MaxLevel : 30;
    shape.startMinCellCount = settings.startMinCellCount;
    shape.startMaxCellCount = settings.startMaxCellCount;
    BoardData::LoadDifficulty(dir + "/" + BoardData::DifficultyFile, *difficulty, shape);
    gm->difficultyConfig = difficulty;
    // Comes after the difficulty is loaded and linked, so the controller wakes with its
    // configuration in place.
    go->SetActive(true);
    out.gameManager = gm;
  }
  return out;
}

}  // namespace volleyra_app
