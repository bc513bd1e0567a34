// levels.json: parses, or the loader's own error.
#include "support.h"
#include "story/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  try {
    LevelData::Parse(std::string(reinterpret_cast<const char*>(data), size), "levels.json");
  } catch (const LevelDataError&) {
  }
  return 0;
}
