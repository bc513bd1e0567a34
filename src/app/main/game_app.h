#pragma once
#include "options.h"

namespace volleyra_app {
// Builds the game and runs it until the player quits or the frame budget is spent. Returns the
// process exit code.
int RunGame(const Options& options);
}  // namespace volleyra_app
