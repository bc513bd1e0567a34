#include "game_app.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace volleyra_app {

int RunGame(const Options& options) {
  platform::EngineConfig config;
  config.headless = options.headless;
  config.seed = options.seed.value_or(0);
  config.dataDir = options.dataDir;
  platform::Engine engine(config);
  int frames = options.frames > 0 ? options.frames : 600;
  for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  std::printf("volleyra: ran %d frames\n", frames);
  return 0;
}

}  // namespace volleyra_app
