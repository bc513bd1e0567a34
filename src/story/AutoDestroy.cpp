/*
 * Queues its object's destruction at Start; changing Time afterwards has no effect.
 */
#include "story/AutoDestroy.h"

void AutoDestroy::Start() { platform::Destroy(gameObject(), Time); }
