#pragma once
// What the four pickups share: a ball passing through collects them once, the reward is handed to
// whoever listens, and the pickup goes.
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"

namespace Corvane::Volleyra {

// True when this contact collects the pickup (a ball, and the first one). The pickup's colliders
// are switched off at once, so no later contact in the same step reaches it.
bool CollectPickup(platform::Component& pickup, platform::Collider2D& other, bool& collected);

}  // namespace Corvane::Volleyra
