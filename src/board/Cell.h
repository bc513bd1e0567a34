#pragma once
// A numbered brick. Every ball hit takes the ball's damage off its number; its colour follows the
// number along the designer's ramp; it squeezes at each hit and, at zero, reports its destruction,
// makes the hero fire at the monster and shrinks away.
#include <string>
#include <vector>

#include "board/IHitableByBall.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace Corvane::Volleyra {

class Cell : public platform::ComponentOf<Cell>, public IHitableByBall {
 public:
  Cell() = default;
  Cell(const Cell&) = default;

  // Scene wiring: the body, its number label and the collision shape (either may be null).
  void Wire(platform::MeshRenderer* body, platform::TextMesh* label, platform::BoxCollider2D* box,
            platform::PolygonCollider2D* poly);

  int _count = 0;

  int Count() const { return _count; }
  void Count(int value);
  platform::Color Color() const;
  void Color(const platform::Color& c);

  // Shows `count` on the label; `_count` stays as it is.
  void SetCount(int count);
  void SetColors(const std::vector<platform::Color>& colors, const std::vector<platform::Color>& emissionColor,
                 int colorStep);
  // The colour for `count`; may switch the body's emission colour to the band's.
  platform::Color GetColorFromCount(int count);

  void BallHit(Ball* ball) override;
  // Lasers and bombs: gone at once, whatever the number.
  void ImmediateDestruction();

  void Awake() override;

  // What the tests and the scene look at.
  platform::MeshRenderer* bodyRenderer() const { return materialRenderer.get(); }
  platform::TextMesh* label() const { return number.get(); }
  bool isDestroying() const { return destroying_; }

 protected:
  OnDestroyedEventHandler& OnDestroyedByBall() override { return OnDestroyedByBall_; }

 private:
  platform::Routine squeeze(float amplitude, float time);
  void _destroy();
  void SetEmission(const platform::Color& c);

  platform::Ref<platform::MeshRenderer> materialRenderer;
  platform::Ref<platform::TextMesh> number;
  platform::Ref<platform::BoxCollider2D> colliderbox;
  platform::Ref<platform::PolygonCollider2D> colliderpoly;
  platform::Vector3 startScale = platform::Vector3::one();
  OnDestroyedEventHandler OnDestroyedByBall_;
  int colorStep = 10;
  // From the recycling pool: every brick of a new row gets its palette.
  std::vector<platform::Color, platform::recycling::Allocator<platform::Color>> colors;
  std::vector<platform::Color, platform::recycling::Allocator<platform::Color>> emissionColors;
  // One destruction per brick, even when a laser and a ball reach it in the same step.
  bool destroying_ = false;
};

}  // namespace Corvane::Volleyra
