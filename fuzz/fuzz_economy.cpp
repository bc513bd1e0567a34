// economy.json: any bytes either load or are refused with the loader's own error.
#include "board/BoardData.h"
#include "board/GameConfig.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string path = fuzz::WriteInput(fuzz::ScratchDir("economy"), "economy.json", data, size);
  GameConfig config;
  try {
    Corvane::Volleyra::BoardData::LoadEconomy(path, config);
  } catch (const Corvane::Volleyra::BoardDataError&) {
  }
  return 0;
}
