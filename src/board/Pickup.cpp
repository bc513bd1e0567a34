/*
 * The caller's flag latches on the first ball contact, so later contacts return false before the
 * tally can count the same pickup twice.
 */
#include "board/Pickup.h"

#include "board/BrickTally.h"
#include "board/Constants.h"

namespace Corvane::Volleyra {

bool CollectPickup(platform::Component& pickup, platform::Collider2D& other, bool& collected) {
  if (collected || !other.CompareTag(Constants::BALL_TAG)) return false;
  collected = true;
  ++BrickTally::Current().pickups;
  for (auto* c : pickup.gameObject()->GetComponentsInChildren<platform::Collider2D>(true)) c->SetEnabled(false);
  return true;
}

}  // namespace Corvane::Volleyra
