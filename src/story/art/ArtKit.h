#pragma once
// Small helpers the procedural battle art is built with: parts from primitives, meshes merged from
// several primitives (with a second glowing sub-mesh), materials and particle effects.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace storyart {

// Drawing layer of everything in the battle; only the battle camera and lights see it.
constexpr int kBattleLayer = 16;

platform::MaterialPtr Lit(platform::Color base, const std::string& name = "Lit");
// A lit material with emission switched on.
platform::MaterialPtr Glow(platform::Color base, platform::Color emission, const std::string& name = "Glow");
// Additive particle material.
platform::MaterialPtr ParticleMat(platform::Color tint = platform::Color::white());

// An empty node.
platform::GameObject* Node(platform::Transform* parent, const std::string& name, platform::Vector3 localPos = {},
                           platform::Vector3 euler = {});
// A primitive part under `parent`.
platform::GameObject* Part(platform::Transform* parent, const std::string& name, platform::PrimitiveType type,
                           platform::Vector3 localPos, platform::Vector3 scale, platform::Vector3 euler,
                           const platform::MaterialPtr& material);

// A rounded rock of unit size: a sphere pushed in and out by smooth noise (`seed` picks the shape),
// its vertex colours darker in the hollows and speckled, so a heap of them reads as stone.
platform::MeshPtr RockMesh(int seed, float lumpiness = 0.25f);

// Builds one mesh out of primitives or other meshes; each piece goes into sub-mesh 0 or 1 and may be
// tinted through its vertex colours (so stones of one material still differ).
class MeshBuilder {
 public:
  void Add(platform::PrimitiveType type, platform::Vector3 pos, platform::Vector3 scale, platform::Vector3 euler = {},
           int subMesh = 0);
  void Add(const platform::MeshPtr& source, platform::Vector3 pos, platform::Vector3 scale,
           platform::Vector3 euler = {}, int subMesh = 0, platform::Color tint = platform::Color::white());
  platform::MeshPtr Build() const;

 private:
  struct Piece {
    platform::MeshPtr source;
    platform::Matrix4x4 m;
    int sub;
    platform::Color tint;
  };
  std::vector<Piece> pieces_;
};

// The builder's mesh, made when it is first drawn (never in a headless run).
platform::MeshPtr WhenDrawn(const MeshBuilder& mesh);

// A part drawn with a merged mesh and two materials (skin, glow).
platform::GameObject* MeshPart(platform::Transform* parent, const std::string& name, const MeshBuilder& mesh,
                               const platform::MaterialPtr& skin, const platform::MaterialPtr& glow);
// The same with a mesh built once: parts that share mesh and materials draw as one batch.
platform::GameObject* MeshPart(platform::Transform* parent, const std::string& name, const platform::MeshPtr& mesh,
                               const platform::MaterialPtr& skin, const platform::MaterialPtr& glow);

struct Burst {
  int count = 20;
  float lifetime = 0.6f;
  float speed = 3.0f;
  float size = 0.3f;
  float gravity = 0.0f;
  platform::ParticleSystemShapeType shape = platform::ParticleSystemShapeType::Sphere;
  float radius = 0.2f;
  float angle = 25.0f;
  platform::Color color = platform::Color::white();
};
// A one-shot burst (does not loop, does not play on awake).
platform::ParticleSystem* BurstEffect(platform::Transform* parent, const std::string& name, const Burst& b);

struct Stream {
  float rate = 30.0f;
  float lifetime = 0.8f;
  float speed = 2.0f;
  float size = 0.25f;
  float gravity = 0.0f;
  platform::ParticleSystemShapeType shape = platform::ParticleSystemShapeType::Cone;
  float radius = 0.1f;
  float angle = 20.0f;
  platform::Color color = platform::Color::white();
  bool playOnAwake = false;
};
// A looping emitter.
platform::ParticleSystem* StreamEffect(platform::Transform* parent, const std::string& name, const Stream& s);

// Puts an object and everything under it on the battle layer.
void SetLayerRecursive(platform::GameObject* g, int layer = kBattleLayer);

}  // namespace storyart
