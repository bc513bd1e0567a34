/*
 * Creates the materials, scene nodes, merged meshes and particle emitters that the battle models
 * are assembled from. Pieces are collected in a MeshBuilder, their transforms baked into matrices
 * on the way in, and become vertex and index arrays when Build runs, either directly or through
 * WhenDrawn. MeshPart then hangs the mesh on a scene object with one material per sub-mesh.
 * Objects go into the scene of the current Engine, so that must exist before the node, part and
 * effect helpers are called.
 */
#include "story/art/ArtKit.h"

#include <cmath>
#include <map>
#include <tuple>

using namespace platform;

namespace storyart {

MaterialPtr Lit(Color base, const std::string& name) {
  auto m = Material::Create(ShaderKind::Lit, base);
  m->SetName(name);
  return m;
}

// Sets both the emission colour and the keyword; the colour alone would sit on the material with
// emission still switched off.
MaterialPtr Glow(Color base, Color emission, const std::string& name) {
  auto m = Lit(base, name);
  m->SetColor("_EmissionColor", emission);
  m->EnableKeyword("_EMISSION");
  return m;
}

MaterialPtr ParticleMat(Color tint) {
  auto m = Material::Create(ShaderKind::Particle, tint);
  m->blend = BlendMode::Additive;
  m->SetName("Particle");
  return m;
}

GameObject* Node(Transform* parent, const std::string& name, Vector3 localPos, Vector3 euler) {
  GameObject* g = Engine::Current().scene().CreateGameObject(name, parent);
  g->transform()->SetLocalPosition(localPos);
  g->transform()->SetLocalEulerAngles(euler);
  return g;
}

GameObject* Part(Transform* parent, const std::string& name, PrimitiveType type, Vector3 localPos, Vector3 scale,
                 Vector3 euler, const MaterialPtr& material) {
  GameObject* g = CreatePrimitive(type, name, parent, material);
  g->transform()->SetLocalPosition(localPos);
  g->transform()->SetLocalScale(scale);
  g->transform()->SetLocalEulerAngles(euler);
  return g;
}

namespace {

// Determinant of the upper-left 3x3 block, leaving the translation out. Build needs just its sign:
// a scale of (-2, 1, 1) gives -2, which marks a mirrored piece.
float Determinant3(const Matrix4x4& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Smooth value noise in [0, 1]: a hashed lattice blended with smoothstep.
float Hash(int x, int y, int z, int seed) {
  // Casting to unsigned first makes negative lattice coordinates and overflowing products wrap in
  // a defined way, so a given cell and seed give the same value on each call.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(z) * 2147483647u + static_cast<uint32_t>(seed) * 144665u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float Noise(Vector3 p, int seed) {
  // floor, not a plain cast, so negative coordinates find the cell below them: -0.3 lies in cell
  // -1 with fraction 0.7, while truncation would give cell 0 and a fraction of -0.3.
  const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y)),
            z = static_cast<int>(std::floor(p.z));
  auto fade = [](float t) { return t * t * (3.0f - 2.0f * t); };
  // The curve is flat at 0 and 1, so neighbouring cells join without a crease; a fraction of 0.25
  // becomes 0.0625 * 2.5 = 0.156.
  const float fx = fade(p.x - x), fy = fade(p.y - y), fz = fade(p.z - z);
  float c[2][2];
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 2; ++k)
      c[j][k] = Mathf::Lerp(Hash(x, y + j, z + k, seed), Hash(x + 1, y + j, z + k, seed), fx);
  return Mathf::Lerp(Mathf::Lerp(c[0][0], c[1][0], fy), Mathf::Lerp(c[0][1], c[1][1], fy), fz);
}

}  // namespace

MeshPtr RockMesh(int seed, float lumpiness) {
  // Twelve segments: the noise and the smooth normals round it off; more only cost vertices.
  MeshPtr rock = Mesh::Create(PrimitiveType::Sphere, 12);
  // Keeps the noise of each vertex for the colouring pass, which runs after the positions have
  // been changed.
  std::vector<float> bulge(rock->vertices.size());
  for (size_t i = 0; i < rock->vertices.size(); ++i) {
    Vector3 d = rock->vertices[i].normalized();
    // Two octaves: broad lumps and a few small knocks; a function of the direction alone, so the
    // sphere's seam vertices move together and the surface stays closed.
    float n = 0.7f * Noise(d * 1.8f + Vector3{3.1f, 1.7f, 5.3f}, seed) + 0.3f * Noise(d * 4.5f, seed + 17);
    bulge[i] = n;
    // The sphere's radius of 0.5 is scaled by 1 plus or minus lumpiness: at 0.25 it runs from
    // 0.375 to 0.625. Lumpiness has to stay below 1, or the deepest hollows could reach the
    // centre.
    rock->vertices[i] = d * (0.5f * (1.0f + lumpiness * (2.0f * n - 1.0f)));
  }
  // Smooth normals welded across the seam and the poles, where the sphere repeats vertices.
  rock->RecalculateNormals();
  std::map<std::tuple<int, int, int>, Vector3> welded;
  // Positions are rounded to a ten-thousandth, so vertices repeated at one point share a key and
  // their normals are summed under it.
  auto key = [](Vector3 v) {
    return std::make_tuple(static_cast<int>(std::lround(v.x * 1e4f)), static_cast<int>(std::lround(v.y * 1e4f)),
                           static_cast<int>(std::lround(v.z * 1e4f)));
  };
  for (size_t i = 0; i < rock->vertices.size(); ++i) welded[key(rock->vertices[i])] += rock->normals[i];
  rock->colors.resize(rock->vertices.size());
  for (size_t i = 0; i < rock->vertices.size(); ++i) {
    rock->normals[i] = welded[key(rock->vertices[i])].normalized();
    // Hollows darker than the bulges, with a fine speckle of grit.
    float speckle = Noise(rock->vertices[i] * 22.0f, seed + 5);
    // With both noises in [0, 1] the brightness runs from 0.62 - 0.06 = 0.56 in the deepest hollow
    // to 1.06 on the highest bulge.
    float k = 0.62f + 0.38f * bulge[i] + 0.12f * (speckle - 0.5f);
    rock->colors[i] = Color{k, k * 0.98f, k * 0.95f, 1.0f};
  }
  rock->RecalculateBounds();
  rock->MarkChanged();
  return rock;
}

void MeshBuilder::Add(PrimitiveType type, Vector3 pos, Vector3 scale, Vector3 euler, int subMesh) {
  Add(Mesh::Primitive(type), pos, scale, euler, subMesh);
}

void MeshBuilder::Add(const MeshPtr& source, Vector3 pos, Vector3 scale, Vector3 euler, int subMesh, Color tint) {
  // The piece points to the source mesh and does not copy its vertices; they are read when Build
  // runs, so a source must not be altered in between.
  pieces_.push_back({source, Matrix4x4::TRS(pos, Quaternion::Euler(euler), scale), subMesh, tint});
}

// Leaves the pieces untouched and returns a new mesh on each call, so a mesh meant to be shared
// has to be built once and its pointer passed round.
MeshPtr MeshBuilder::Build() const {
  auto mesh = std::make_shared<Mesh>();
  std::vector<uint32_t> tris[2];
  mesh->closed = true;
  for (const Piece& p : pieces_) {
    const MeshPtr& src = p.source;
    mesh->closed = mesh->closed && src->closed;
    // A mirroring piece turns its triangles inside out: wind them back.
    const bool mirrored = Determinant3(p.m) < 0;
    // Source indices start at 0 in each piece, so they are shifted by the vertices already
    // written: after a piece of 24 vertices, index 3 becomes 27.
    uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    // Normals go through the inverse transpose, so squashed spheres still shade right.
    Matrix4x4 inv = p.m.inverse();
    Matrix4x4 normalM;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) normalM(r, c) = inv(c, r);
    for (size_t i = 0; i < src->vertices.size(); ++i) {
      mesh->vertices.push_back(p.m.MultiplyPoint3x4(src->vertices[i]));
      // Missing attributes are filled in so the four vertex arrays stay equally long: up for the
      // normal, zero for uv, the bare tint for the colour.
      Vector3 n = i < src->normals.size() ? normalM.MultiplyVector(src->normals[i]) : Vector3::up();
      mesh->normals.push_back(n.normalized());
      mesh->uv.push_back(i < src->uv.size() ? src->uv[i] : Vector2{});
      mesh->colors.push_back(i < src->colors.size() ? src->colors[i] * p.tint : p.tint);
    }
    std::vector<uint32_t>& out = tris[p.sub ? 1 : 0];
    for (size_t t = 0; t + 2 < src->triangles.size(); t += 3) {
      out.push_back(base + src->triangles[t]);
      out.push_back(base + src->triangles[t + (mirrored ? 2 : 1)]);
      out.push_back(base + src->triangles[t + (mirrored ? 1 : 2)]);
    }
  }
  mesh->triangles = tris[0];
  Mesh::SubMesh s0{0, static_cast<uint32_t>(tris[0].size())};
  // Both groups share one index array, the second behind the first: with 36 and 12 indices the
  // second sub-mesh starts at 36.
  mesh->triangles.insert(mesh->triangles.end(), tris[1].begin(), tris[1].end());
  Mesh::SubMesh s1{s0.indexCount, static_cast<uint32_t>(tris[1].size())};
  // A mesh without glowing pieces has one sub-mesh, so it costs one batch.
  if (tris[1].empty()) mesh->subMeshes = {s0};
  else mesh->subMeshes = {s0, s1};
  mesh->RecalculateBounds();
  mesh->MarkChanged();
  return mesh;
}

MeshPtr WhenDrawn(const MeshBuilder& mesh) {
  // The builder is captured by value because callers pass locals that may be gone by the time the
  // mesh is drawn; pieces added after this call do not appear.
  return Mesh::Deferred([pieces = mesh] { return pieces.Build(); });
}

GameObject* MeshPart(Transform* parent, const std::string& name, const MeshBuilder& mesh, const MaterialPtr& skin,
                     const MaterialPtr& glow) {
  return MeshPart(parent, name, WhenDrawn(mesh), skin, glow);
}

GameObject* MeshPart(Transform* parent, const std::string& name, const MeshPtr& mesh, const MaterialPtr& skin,
                     const MaterialPtr& glow) {
  GameObject* g = Engine::Current().scene().CreateGameObject(name, parent);
  g->AddComponent<MeshFilter>(mesh);
  auto* r = g->AddComponent<MeshRenderer>();
  // The materials must match the sub-mesh count: a mesh without glowing pieces takes skin alone,
  // and the glow argument is ignored.
  if (mesh->subMeshCount() == 1) r->SetSharedMaterials({skin});
  else r->SetSharedMaterials({skin, glow});
  return g;
}

namespace {
// Each emitter gets a material of its own, so a caller can change its blend mode without touching
// other effects.
ParticleSystem* Emitter(Transform* parent, const std::string& name) {
  GameObject* g = Engine::Current().scene().CreateGameObject(name, parent);
  auto* ps = g->AddComponent<ParticleSystem>();
  g->AddComponent<ParticleSystemRenderer>(ParticleMat());
  return ps;
}
}  // namespace

ParticleSystem* BurstEffect(Transform* parent, const std::string& name, const Burst& b) {
  ParticleSystem* ps = Emitter(parent, name);
  ps->main.duration = b.lifetime;
  ps->main.loop = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = MinMaxCurve(b.lifetime * 0.6f, b.lifetime);
  ps->main.startSpeed = MinMaxCurve(b.speed * 0.5f, b.speed);
  ps->main.startSize = MinMaxCurve(b.size * 0.6f, b.size);
  ps->main.startColor = b.color;
  ps->main.gravityModifier = b.gravity;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {ParticleBurst{0.0f, b.count, 1, 0.5f}};
  ps->shape.shapeType = b.shape;
  ps->shape.radius = b.radius;
  ps->shape.angle = b.angle;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.0f;
  ps->sizeOverLifetime.end = 0.2f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = Gradient(Color::white(), Color{1, 1, 1, 0});
  return ps;
}

ParticleSystem* StreamEffect(Transform* parent, const std::string& name, const Stream& s) {
  ParticleSystem* ps = Emitter(parent, name);
  ps->main.duration = 1.0f;
  ps->main.loop = true;
  ps->main.playOnAwake = s.playOnAwake;
  ps->main.startLifetime = MinMaxCurve(s.lifetime * 0.6f, s.lifetime);
  ps->main.startSpeed = MinMaxCurve(s.speed * 0.6f, s.speed);
  ps->main.startSize = MinMaxCurve(s.size * 0.6f, s.size);
  ps->main.startColor = s.color;
  ps->main.gravityModifier = s.gravity;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = s.rate;
  ps->shape.shapeType = s.shape;
  ps->shape.radius = s.radius;
  ps->shape.angle = s.angle;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.0f;
  ps->sizeOverLifetime.end = 0.1f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = Gradient(Color::white(), Color{1, 1, 1, 0});
  return ps;
}

// Reaches the objects that are children at the moment of the call, so builders run it after the
// last part has been attached.
void SetLayerRecursive(GameObject* g, int layer) {
  g->SetLayer(layer);
  for (size_t i = 0; i < g->childObjectCount(); ++i) SetLayerRecursive(g->childObject(i), layer);
}

}  // namespace storyart
