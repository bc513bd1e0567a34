#pragma once
// Service callbacks never run inside the call that started them: they are posted to the engine's
// async phase (step 5 of the frame), on the main thread, after an optional delay in real time.
#include <functional>

namespace platform {

// Runs `fn` in the async phase of this frame or a later one, once `delaySeconds` have passed.
// Called from inside the async phase itself, it runs in the next frame at the earliest. A post
// still pending when the engine ends is dropped.
void PostToMainThread(std::function<void()> fn, double delaySeconds = 0.0);

}  // namespace platform
