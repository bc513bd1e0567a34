#pragma once
// The bomb super cell. Once set off its body swells while the blast area destroys every brick it
// touches; then it bursts into its explosion effect, the hero fires once and the cell removes itself.
#include "platform/core/engine.h"
#include "platform/core/async.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/renderer_base.h"
#include "skills/Lazer.h"
#include "skills/SuperCell.h"

class Bomb : public platform::ComponentOf<Bomb>, public IClearsBricks {
 public:
  platform::Ref<platform::GameObject> ExpEffect;
  platform::Ref<platform::RendererBase> CellRenderer;
  platform::Ref<::SuperCell> SuperCell;
  platform::Color CellBaseColor, CellEmissionColor;
  float expStrength = 0;
  float expDuation = 0;
  platform::Ref<platform::BoxCollider2D> boxCol;
  platform::Ref<platform::BoxCollider2D> colision;
  platform::Vector3 EffectAngles;

  void Start() override;
  void OnDestroy() override;

  void Fire();
  void hide();
  platform::Async _destroy();

  void OnClearingContact(platform::Collider2D& other) override;

  bool isFired() const { return fired; }

 private:
  void OnSetOff(::SuperCell* cell);

  bool fired = false;
  bool subscribed_ = false;
};
