// Music tracks (music/*.json): a score, or the loader's own error.
#include "board/BoardData.h"
#include "story/MusicLibrary.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  try {
    MusicLibrary::ReadScore(std::string(reinterpret_cast<const char*>(data), size), "track.json");
  } catch (const Corvane::Volleyra::BoardDataError&) {
  }
  return 0;
}
