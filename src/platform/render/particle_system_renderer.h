#pragma once
#include "platform/core/engine.h"
#include "platform/render/renderer_base.h"

namespace platform {

// How a particle system's particles look: material (its blend mode decides additive or alpha) and
// size limits. Optional: without it particles are additive soft dots.
class ParticleSystemRenderer : public ComponentOf<ParticleSystemRenderer, RendererBase> {
 public:
  ParticleSystemRenderer() = default;
  explicit ParticleSystemRenderer(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
  float maxParticleSize = 100.0f;  // world units
  // Particles are drawn by their system, not in the mesh list.
  void OnEnable() override {}
  void OnDisable() override {}
};

}  // namespace platform
