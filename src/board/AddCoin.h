#pragma once
// Pickup: coins added to the saved balance. Its body spins for as long as it exists.
#include "platform/core/engine.h"

#include "platform/render/mesh_renderer.h"

namespace Corvane::Volleyra {

class AddCoin : public platform::ComponentOf<AddCoin> {
 public:
  platform::Event<AddCoin*> OnCollision;
  int Coint = 5;
  float rotateDuration = 0.6f;

  void Wire(platform::MeshRenderer* body) { render = body; }

  void Start() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  void spin(bool toFirst);

  platform::Ref<platform::MeshRenderer> render;
  bool collected_ = false;
};

}  // namespace Corvane::Volleyra
