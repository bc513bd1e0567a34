#pragma once
// The destroyed event of anything a ball can knock out. Handlers take the item that went.
#include "platform/core/event.h"

namespace Corvane::Volleyra {

class IHitableByBall;

// Handler signature: void (T::*)(IHitableByBall* sender).
using OnDestroyedEventHandler = platform::Event<IHitableByBall*>;

}  // namespace Corvane::Volleyra
