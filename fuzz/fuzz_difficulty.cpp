// difficulty.json against the shipped board's shape: loads, or the loader's own error.
#include "board/BoardData.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string path = fuzz::WriteInput(fuzz::ScratchDir("difficulty"), "difficulty.json", data, size);
  DifficultyConfig table;
  const Corvane::Volleyra::DifficultyShape shape{5, 3, 30, 1, 2};
  try {
    Corvane::Volleyra::BoardData::LoadDifficulty(path, table, shape);
  } catch (const Corvane::Volleyra::BoardDataError&) {
  }
  return 0;
}
