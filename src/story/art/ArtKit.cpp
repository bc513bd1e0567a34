#include "story/art/ArtKit.h"

using namespace platform;

namespace storyart {

MaterialPtr Lit(Color base, const std::string& name) {
  auto m = Material::Create(ShaderKind::Lit, base);
  m->SetName(name);
  return m;
}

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

void MeshBuilder::Add(PrimitiveType type, Vector3 pos, Vector3 scale, Vector3 euler, int subMesh) {
  pieces_.push_back({type, Matrix4x4::TRS(pos, Quaternion::Euler(euler), scale), subMesh});
}

MeshPtr MeshBuilder::Build() const {
  auto mesh = std::make_shared<Mesh>();
  std::vector<uint32_t> tris[2];
  for (const Piece& p : pieces_) {
    const MeshPtr& src = Mesh::Primitive(p.type);
    uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    // Normals go through the inverse transpose, so squashed spheres still shade right.
    Matrix4x4 inv = p.m.inverse();
    Matrix4x4 normalM;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) normalM(r, c) = inv(c, r);
    for (size_t i = 0; i < src->vertices.size(); ++i) {
      mesh->vertices.push_back(p.m.MultiplyPoint3x4(src->vertices[i]));
      Vector3 n = i < src->normals.size() ? normalM.MultiplyVector(src->normals[i]) : Vector3::up();
      mesh->normals.push_back(n.normalized());
      mesh->uv.push_back(i < src->uv.size() ? src->uv[i] : Vector2{});
    }
    for (uint32_t idx : src->triangles) tris[p.sub ? 1 : 0].push_back(base + idx);
  }
  mesh->triangles = tris[0];
  Mesh::SubMesh s0{0, static_cast<uint32_t>(tris[0].size())};
  mesh->triangles.insert(mesh->triangles.end(), tris[1].begin(), tris[1].end());
  Mesh::SubMesh s1{s0.indexCount, static_cast<uint32_t>(tris[1].size())};
  mesh->subMeshes = {s0, s1};
  mesh->RecalculateBounds();
  mesh->MarkChanged();
  return mesh;
}

GameObject* MeshPart(Transform* parent, const std::string& name, const MeshBuilder& mesh, const MaterialPtr& skin,
                     const MaterialPtr& glow) {
  return MeshPart(parent, name, mesh.Build(), skin, glow);
}

GameObject* MeshPart(Transform* parent, const std::string& name, const MeshPtr& mesh, const MaterialPtr& skin,
                     const MaterialPtr& glow) {
  GameObject* g = Engine::Current().scene().CreateGameObject(name, parent);
  g->AddComponent<MeshFilter>(mesh);
  auto* r = g->AddComponent<MeshRenderer>();
  r->SetSharedMaterials({skin, glow});
  return g;
}

namespace {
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

void SetLayerRecursive(GameObject* g, int layer) {
  g->SetLayer(layer);
  for (size_t i = 0; i < g->childObjectCount(); ++i) SetLayerRecursive(g->childObject(i), layer);
}

}  // namespace storyart
