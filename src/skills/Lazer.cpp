/*
 * Runs a one-shot chain of tweens. Being set off enables the clearing area and scales the beams to
 * maxStrength, then to normalStrength, then to zero, after which the body shrinks and the object
 * is destroyed. Each beam stage hands over when the left half's tween completes. Meanwhile trigger
 * contacts arrive through ClearingArea, and the bricks they clear are added to the shared laser
 * tally.
 */
#include "skills/Lazer.h"

#include "board/BrickTally.h"
#include "board/Cell.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/render/material.h"
#include "platform/tween/transform_tweens.h"
#include "story/Character.h"

using platform::Transform;
using platform::Vector3;

// A brick already being destroyed gives false, so a caller that counts successes does not count it
// again.
bool ClearBrickTouchedBy(platform::Collider2D& other) {
  auto* cell = other.GetComponent<Corvane::Volleyra::Cell>();
  if (!cell || cell->isDestroying()) return false;
  cell->ImmediateDestruction();
  return true;
}

void ClearingArea::OnTriggerEnter2D(platform::Collider2D& other) {
  // The owner is held as a plain component, so the cast looks for the clearing interface at run
  // time; an empty owner or a component without that interface ignores the contact.
  if (auto* behaviour = dynamic_cast<IClearsBricks*>(owner.get())) behaviour->OnClearingContact(other);
}

namespace {

void ApplyBodyColours(platform::RendererBase* body, platform::Color base, platform::Color emission) {
  if (!body) return;
  if (platform::MaterialPtr m = body->material()) {
    m->SetColor("_BaseColor", base);
    m->SetColor("_EmissionColor", emission);
  }
}

}  // namespace

void Lazer::Start() {
  if (auto* area = boxCol.get()) area->SetEnabled(false);
  ApplyBodyColours(CellRenderer.get(), CellBaseColor, CellEmissionColor);
  for (auto* half : {LazerLeft.get(), LazerRight.get()}) {
    if (!half) continue;
    Transform* t = half->transform();
    Vector3 s = t->localScale();
    // Only the thickness axis is flattened: a horizontal beam of scale (5, 1, 1) becomes (5, 0, 1)
    // and keeps its length.
    if (direction == Direction::horizontal)
      s.y = 0;
    else
      s.x = 0;
    t->SetLocalScale(s);
  }
  if (auto* cell = SuperCell.get()) {
    cell->OnCollision.Subscribe(this, &Lazer::OnSetOff);
    subscribed_ = true;
  }
}

void Lazer::OnDestroy() {
  if (subscribed_)
    if (auto* cell = SuperCell.get()) cell->OnCollision.Unsubscribe(this, &Lazer::OnSetOff);
}

void Lazer::OnSetOff(::SuperCell*) {
  if (auto* solid = colision.get()) solid->SetEnabled(false);
  Fire();
}

platform::Tween Lazer::ScaleBeams(float to, float duration, float delay) {
  platform::Tween left;
  for (auto* half : {LazerLeft.get(), LazerRight.get()}) {
    if (!half) continue;
    Transform* t = half->transform();
    platform::Tween tw =
        direction == Direction::horizontal ? platform::DOScaleY(t, to, duration) : platform::DOScaleX(t, to, duration);
    if (delay > 0) tw.SetDelay(delay);
    if (half == LazerLeft.get()) left = tw;
  }
  return left;
}

void Lazer::Fire() {
  // A second hit must not restart the chain, or the hero would fire again and the closing stages
  // would run twice.
  if (fired) return;
  fired = true;
  if (auto* area = boxCol.get()) area->SetEnabled(true);
  platform::Tween left = ScaleBeams(maxStrength, spreadDuration);
  // Without a left half nothing would carry the sequence on; it goes on at once instead.
  if (left)
    left.OnComplete([this] { goNormalStreng(); });
  else
    goNormalStreng();
  if (auto* body = CellRenderer.get()) {
    const Vector3 strength = direction == Direction::horizontal ? Vector3(0, 0, shakeStrength) : Vector3(0, shakeStrength, 0);
    platform::DOShakeScale(body->transform(), shakeDuration, strength, shakeVibrato, 90.0f, true);
  }
}

void Lazer::goNormalStreng() {
  platform::Tween left = ScaleBeams(normalStrength, normalDuration);
  if (left)
    left.OnComplete([this] { off(); });
  else
    off();
}

void Lazer::off() {
  platform::Tween left = ScaleBeams(0, offDuration, offDelay);
  // Runs as soon as the fade is scheduled, so the hero does not wait for offDelay or offDuration.
  if (Character::Instantiate) Character::Instantiate->Fire();
  if (left)
    left.OnComplete([this] { hide(); });
  else
    hide();
}

void Lazer::hide() {
  // Switched off before the body starts to shrink, so bricks touched during hideDuration are not
  // cleared.
  if (auto* area = boxCol.get()) area->SetEnabled(false);
  auto* body = CellRenderer.get();
  if (!body) {
    _destroy();
    return;
  }
  platform::DOScale(body->transform(), Vector3::zero(), hideDuration).OnComplete([this] { _destroy(); });
}

void Lazer::_destroy() { platform::Destroy(gameObject()); }

void Lazer::OnClearingContact(platform::Collider2D& other) {
  if (ClearBrickTouchedBy(other)) ++Corvane::Volleyra::BrickTally::Current().byLaser;
}
