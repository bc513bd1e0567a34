#pragma once
// Pickup: every ball does double damage for the rest of the volley.
#include "platform/core/engine.h"

#include "platform/render/mesh_renderer.h"

namespace Corvane::Volleyra {

class X2Damage : public platform::ComponentOf<X2Damage> {
 public:
  platform::Color X2BaseColor{1.0f, 0.35f, 0.1f, 1};
  platform::Color X2EmissionColor{1.0f, 0.3f, 0.05f, 1};
  platform::Ref<platform::MeshRenderer> renderer;
  platform::Event<X2Damage*> OnCollision;

  void Start() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  bool collected_ = false;
};

}  // namespace Corvane::Volleyra
