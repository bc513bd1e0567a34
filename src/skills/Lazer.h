#pragma once
// The laser super cell, horizontal or vertical. Once set off its beams flash out along its row or
// column, settle, and fade while the clearing area destroys every brick it touches; then the body
// shrinks away and the cell removes itself. The hero fires once for the laser.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/renderer_base.h"
#include "platform/tween/tween.h"
#include "skills/SuperCell.h"

// Something that clears the bricks its clearing area touches (lasers and bombs).
class IClearsBricks {
 public:
  virtual ~IClearsBricks() = default;
  virtual void OnClearingContact(platform::Collider2D& other) = 0;
};

// Sits on the clearing area's object (the layer that reaches bricks) and hands its trigger contacts
// to the cell's behaviour on the root.
class ClearingArea : public platform::ComponentOf<ClearingArea> {
 public:
  platform::Ref<platform::Component> owner;

  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

class Lazer : public platform::ComponentOf<Lazer>, public IClearsBricks {
 public:
  enum class Direction : int32_t { verticle = 0, horizontal = 1 };

  platform::Ref<platform::GameObject> LazerLeft, LazerRight;
  platform::Ref<platform::RendererBase> CellRenderer;
  platform::Ref<::SuperCell> SuperCell;
  Direction direction = Direction::horizontal;
  platform::Color CellBaseColor, CellEmissionColor;
  float maxStrength = 0;
  float spreadDuration = 0;
  float normalStrength = 0;
  float normalDuration = 0;
  float offDuration = 0;
  float offDelay = 0;
  float shakeDuration = 0;
  float shakeStrength = 0;
  float hideDuration = 0;
  int shakeVibrato = 0;
  platform::Ref<platform::BoxCollider2D> boxCol;
  platform::Ref<platform::BoxCollider2D> colision;

  void Start() override;
  void OnDestroy() override;

  void Fire();
  void goNormalStreng();
  void off();
  void hide();
  void _destroy();

  void OnClearingContact(platform::Collider2D& other) override;

  bool isFired() const { return fired; }

 private:
  void OnSetOff(::SuperCell* cell);
  // Both halves' beam-axis scale to `to`; only the left half's tween is handed back for its completion.
  platform::Tween ScaleBeams(float to, float duration, float delay = 0);

  bool fired = false;
  bool subscribed_ = false;
};

// Clears one brick through its immediate destruction; false when there was none left to clear.
bool ClearBrickTouchedBy(platform::Collider2D& other);
