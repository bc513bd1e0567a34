// board.json: any bytes either load or are refused with the loader's own error.
#include "board/BoardData.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string path = fuzz::WriteInput(fuzz::ScratchDir("board"), "board.json", data, size);
  try {
    Corvane::Volleyra::BoardData::LoadBoard(path);
  } catch (const Corvane::Volleyra::BoardDataError&) {
  }
  return 0;
}
