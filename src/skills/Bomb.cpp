/*
 * Runs a bomb from its first hit to its removal: a collision reported by the cell swaps the solid
 * collider for the blast area, the body swells, and when that ends an effect is spawned and the
 * object destroyed. Bricks cleared through contact are added to the bomb's tally.
 */
#include "skills/Bomb.h"

#include "board/BrickTally.h"

#include "platform/render/material.h"
#include "platform/tween/transform_tweens.h"
#include "story/Character.h"

using platform::Vector3;

void Bomb::Start() {
  // The blast area stays off until `Fire`, so it can't touch bricks beforehand.
  if (auto* area = boxCol.get()) area->SetEnabled(false);
  if (auto* body = CellRenderer.get()) {
    if (platform::MaterialPtr m = body->material()) {
      m->SetColor("_BaseColor", CellBaseColor);
      m->SetColor("_EmissionColor", CellEmissionColor);
    }
  }
  if (auto* cell = SuperCell.get()) {
    cell->OnCollision.Subscribe(this, &Bomb::OnSetOff);
    subscribed_ = true;
  }
}

void Bomb::OnDestroy() {
  if (subscribed_)
    if (auto* cell = SuperCell.get()) cell->OnCollision.Unsubscribe(this, &Bomb::OnSetOff);
}

void Bomb::OnSetOff(::SuperCell*) { Fire(); }

void Bomb::Fire() {
  // Further hits during the swelling are ignored; each would otherwise start another tween ending
  // in `hide`.
  if (fired) return;
  fired = true;
  if (auto* area = boxCol.get()) area->SetEnabled(true);
  if (auto* solid = colision.get()) solid->SetEnabled(false);
  auto* body = CellRenderer.get();
  if (!body) {
    // Nothing to swell: burst once the blast area had its step.
    platform::DOScale(transform(), transform()->localScale(), expDuation).OnComplete([this] { hide(); });
    return;
  }
  // The end scale is absolute: a body at 0.5 with `expStrength` 3 ends at 3, not 1.5.
  platform::DOScale(body->transform(), Vector3::one() * expStrength, expDuation).OnComplete([this] { hide(); });
}

void Bomb::hide() {
  if (auto* effect = ExpEffect.get()) {
    const Vector3 angles = transform()->localEulerAngles() + EffectAngles;
    platform::Instantiate(*effect, transform()->position(), platform::Quaternion::Euler(angles));
  }
  if (auto* body = CellRenderer.get()) body->gameObject()->SetActive(false);
  _destroy();
  if (Character::Instantiate) Character::Instantiate->Fire();
}

platform::Async Bomb::_destroy() {
  platform::Destroy(gameObject());
  co_return;
}

void Bomb::OnClearingContact(platform::Collider2D& other) {
  if (ClearBrickTouchedBy(other)) ++Corvane::Volleyra::BrickTally::Current().byBomb;
}
