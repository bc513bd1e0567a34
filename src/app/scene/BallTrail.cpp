/*
 * Records the ball's position once a frame in a ring while it flies, and sets each piece where the
 * ball was some frames earlier.
 */
#include "app/scene/BallTrail.h"

namespace volleyra_app {

using platform::Vector3;

void BallTrail::OnEnable() {
  // Forgets the old flight, so a ball enabled again does not trail from its last place.
  filled_ = 0;
  Hide();
}

void BallTrail::Hide() {
  if (!shown_) return;
  shown_ = false;
  for (int i = 0; i < length; ++i)
    if (auto* t = pieces[i].get()) t->SetLocalScale(Vector3::zero());
}

void BallTrail::LateUpdate() {
  Corvane::Volleyra::Ball* b = ball.get();
  if (!b || !b->IsMoving || b->Speed() <= 0) {
    filled_ = 0;
    Hide();
    return;
  }
  const Vector3 now = transform()->position();
  head_ = (head_ + 1) % kHistory;
  history_[head_] = now;
  if (filled_ < kHistory) ++filled_;
  shown_ = true;
  const float s = pieceScale;
  for (int i = 0; i < length; ++i) {
    platform::Transform* t = pieces[i].get();
    if (!t) continue;
    // With six pieces the last looks 12 frames back, which is why the ring holds 13.
    const int back = (i + 1) * kSpacing;
    if (back >= filled_) {
      t->SetLocalScale(Vector3::zero());
      continue;
    }
    // The pieces are children of the ball: place them in world space where it was.
    t->SetPosition(history_[(head_ - back + kHistory) % kHistory] + Vector3{0, 0, 0.01f * (i + 1)});
    // With six pieces the scale falls from 0.9 to 0.4.
    const float k = s * (1.0f - 0.7f * static_cast<float>(i + 1) / static_cast<float>(length + 1));
    t->SetLocalScale({k, k, k});
  }
}

}  // namespace volleyra_app
