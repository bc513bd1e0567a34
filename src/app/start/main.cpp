// The volleyra binary: parses the options, builds the scene and runs the frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "game_app.h"
#include "options.h"
#include "startup_phases.h"
#include "volleyra_version.h"

#ifndef __EMSCRIPTEN__  // the page's entry point is src/app/web/web_main.cpp
int main(int argc, char** argv) {
  volleyra_app::StartupPhases::Mark("main");
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = volleyra_app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "volleyra: %s\n", error.c_str());
    return 2;
  }
  if (!options->help && !options->version && !volleyra_app::RefuseUnusableOptions(*options, error)) {
    std::fprintf(stderr, "volleyra: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(volleyra_app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("%s\n", VOLLEYRA_VERSION_LINE);
    return 0;
  }
  return volleyra_app::RunGame(*options);
}
#endif
