/*
 * Eases one number, shown_, towards the launcher's current state and derives the shade, the ring's
 * colour and the ring's size from it. The state is worked out afresh each Update from the game
 * manager, the player and the mouse button. The numeric order of the State values matters, since
 * they are used as positions on that scale.
 */
#include "app/scene/LauncherLook.h"

#include <algorithm>
#include <cmath>

#include "board/GameManager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace volleyra_app {

using platform::Color;

LauncherLook::State LauncherLook::Evaluate() const {
  Corvane::Volleyra::GameManager* gm = Corvane::Volleyra::GameManager::Instantiate.get();
  Corvane::Volleyra::Player* p = player.get();
  if (!gm || !p || !gm->IsStarted || gm->IsPausing || !p->isSubscribed() || p->isVolleyRunning()) return State::Waiting;
  return platform::Input::GetMouseButton(0) ? State::Aiming : State::Ready;
}

void LauncherLook::Update() {
  state_ = Evaluate();
  const float target = static_cast<float>(state_);
  if (shown_ < 0) shown_ = target;
  const float step = std::min(1.0f, platform::Time::deltaTime() * 10.0f);
  // Each step closes only a share of the gap, so a near value is set to the target and written
  // once more; later frames return early.
  if (std::fabs(shown_ - target) < 1e-3f) {
    if (shown_ == target) return;  // settled: nothing to write
    shown_ = target;
  } else {
    shown_ += (target - shown_) * step;
  }
  // Splits the scale in two: 1.5 gives ready 1 and aim 0.5, so the shade is fully clear while the
  // ring is halfway to its aiming look.
  const float ready = std::min(1.0f, shown_), aim = std::max(0.0f, shown_ - 1.0f);
  if (shadeMaterial) shadeMaterial->SetColor("_BaseColor", Color{0.05f, 0.06f, 0.1f, 0.62f * (1 - ready)});
  if (ringMaterial) {
    const float k = 0.35f + 0.5f * ready + 0.15f * aim;
    ringMaterial->SetColor("_BaseColor", Color{ringColor.r * k + aim * 0.3f, ringColor.g * k + aim * 0.3f,
                                              ringColor.b * k + aim * 0.3f, ringColor.a * (0.4f + 0.6f * ready)});
  }
  if (auto* r = ring.get()) {
    const float s = ringScale * (0.9f + 0.1f * ready + 0.25f * aim);
    r->SetLocalScale({s, s, 1});
  }
}

}  // namespace volleyra_app
