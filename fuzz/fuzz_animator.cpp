// Animator controllers (anim/*.json): parse, or the loader's own error.
#include "support.h"
#include "platform/anim/animator_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  try {
    platform::AnimatorController::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "anim.json");
  } catch (const platform::AnimationLoadError&) {
  }
  return 0;
}
