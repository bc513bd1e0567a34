/*
 * Decides whether a trigger contact collects a pickup, guarded by a flag the caller owns, then
 * counts it and switches its colliders off.
 */
#include "board/Pickup.h"

#include "board/BrickTally.h"
#include "board/Constants.h"
#include "platform/core/scratch_stack.h"

namespace Corvane::Volleyra {

namespace {
thread_local platform::ScratchLists<platform::Collider2D*> pickupColliders;  // kept from pickup to pickup
}  // namespace

bool CollectPickup(platform::Component& pickup, platform::Collider2D& other, bool& collected) {
  if (collected || !other.CompareTag(Constants::BALL_TAG)) return false;
  // Set before the colliders go off, so a second ball's contact fails the test above.
  collected = true;
  ++BrickTally::Current().pickups;
  platform::ScratchLists<platform::Collider2D*>::Level level(pickupColliders);
  std::vector<platform::Collider2D*>& colliders = level.slot();
  pickup.gameObject()->GetComponentsInChildren(colliders, true);
  for (auto* c : colliders) c->SetEnabled(false);
  return true;
}

}  // namespace Corvane::Volleyra
