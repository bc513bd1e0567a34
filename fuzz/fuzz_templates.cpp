// templates.json: loads, or the loader's own error; a refused file changes nothing.
#include <cstdlib>

#include "app/scene/board_scene.h"
#include "app/scene/board_templates.h"
#include "board/BoardData.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string path = fuzz::WriteInput(fuzz::ScratchDir("templates"), "templates.json", data, size);
  volleyra_app::BoardTemplateSettings settings;
  const float before = settings.ballDiameter;
  try {
    volleyra_app::BoardTemplates::Load(path, settings);
  } catch (const Corvane::Volleyra::BoardDataError&) {
    if (settings.ballDiameter != before) std::abort();  // half applied
  }
  return 0;
}
