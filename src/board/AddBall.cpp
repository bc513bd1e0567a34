/*
 * Ends the pickup on a trigger contact: a successful CollectPickup raises OnCollision before the
 * object is destroyed, while uncollected floor contact only deactivates it.
 */
#include "board/AddBall.h"

#include "board/Constants.h"
#include "board/Pickup.h"

namespace Corvane::Volleyra {

void AddBall::OnTriggerEnter2D(platform::Collider2D& other) {
  if (CollectPickup(*this, other, collected_)) {
    if (OnCollision.HasSubscribers()) OnCollision.Invoke(this);
    platform::Destroy(gameObject());
  } else if (!collected_ && other.CompareTag(Constants::FLOOR_TAG)) {
    gameObject()->SetActive(false);
  }
}

}  // namespace Corvane::Volleyra
