/*
 * The reward event goes out before the object is destroyed, so listeners still receive a live
 * sender.
 */
#include "board/GridUp.h"

#include "board/Pickup.h"

namespace Corvane::Volleyra {

void GridUp::OnTriggerEnter2D(platform::Collider2D& other) {
  if (!CollectPickup(*this, other, collected_)) return;
  if (OnCollision.HasSubscribers()) OnCollision.Invoke(this);
  platform::Destroy(gameObject());
}

}  // namespace Corvane::Volleyra
