/*
 * Turns changes in a cell's number into colour, glow and sparks. Each LateUpdate compares the
 * number with the last one seen; a drop starts a flash that fades back to the cell's own colour,
 * and every change rechecks the glow. Breaking comes by the cell's event instead, and its burst
 * and flash are drawn by the shared BoardEffects instance. Without that instance these effects are
 * skipped.
 */
#include "app/scene/BrickFeedback.h"

#include "app/scene/BoardEffects.h"
#include "platform/core/time.h"

namespace volleyra_app {

using platform::Color;

void BrickFeedback::Awake() {
  // At once, not at Start: a laser may clear a brick in the frame it was made.
  if (Corvane::Volleyra::Cell* c = cell.get(); c && !subscribed_) {
    c->SubscribeOnDestroyedByBall(this, &BrickFeedback::OnBroken);
    subscribed_ = true;
  }
}

void BrickFeedback::Start() {
  Corvane::Volleyra::Cell* c = cell.get();
  if (!c) return;
  lastCount_ = c->_count;  // the line generator sets the number after the copy is made
  ShowGlow();
}

void BrickFeedback::OnDestroy() {
  if (auto* c = cell.get(); c && subscribed_) c->UnsubscribeOnDestroyedByBall(this, &BrickFeedback::OnBroken);
}

void BrickFeedback::ShowGlow() {
  Corvane::Volleyra::Cell* c = cell.get();
  platform::MeshRenderer* body = c ? c->bodyRenderer() : nullptr;
  if (!body || !BoardEffects::instance.get()) return;
  const int glow = c->_count >= BoardEffects::instance->settings().glowFromCount ? 1 : 0;
  // The first call gets past this, as glow_ starts at -1; after that the material is touched only
  // when the number crosses the threshold.
  if (glow == glow_) return;
  glow_ = glow;
  if (glow) body->material()->EnableKeyword("_EMISSION");
  else body->material()->DisableKeyword("_EMISSION");
}

void BrickFeedback::OnBroken(Corvane::Volleyra::IHitableByBall*) {
  Corvane::Volleyra::Cell* c = cell.get();
  BoardEffects* fx = BoardEffects::instance.get();
  if (!c || !fx) return;
  platform::MeshRenderer* body = c->bodyRenderer();
  const platform::Vector3 at = body ? body->transform()->position() : transform()->position();
  // During a flash the cell's own colour is mixed with white, so the sparks take the colour saved
  // before the mix.
  const Color color = flashLeft_ > 0 ? rest_ : c->Color();
  fx->Burst(at, color);
  fx->Flash(at, color);
}

void BrickFeedback::LateUpdate() {
  Corvane::Volleyra::Cell* c = cell.get();
  if (!c || c->isDestroying()) return;
  BoardEffects* fx = BoardEffects::instance.get();
  if (!fx) return;
  if (c->_count != lastCount_) {
    if (c->_count < lastCount_) {
      rest_ = c->Color();  // the brick has just taken its new band's colour
      flashLeft_ = fx->settings().hitFlashSeconds;
    }
    lastCount_ = c->_count;
    ShowGlow();
  }
  if (flashLeft_ <= 0) return;
  flashLeft_ -= platform::Time::deltaTime();
  // Fades in a straight line: with 0.6 and 0.1 s, half the time left gives 0.6 * 0.05 / 0.1 = 0.3.
  // The last step gives 0, which puts rest_ back exactly.
  const float k = flashLeft_ > 0 ? fx->settings().hitFlashAmount * flashLeft_ / fx->settings().hitFlashSeconds : 0;
  c->Color(Color::Lerp(rest_, Color::white(), k));
}

}  // namespace volleyra_app
