// services.json: loads, or the loader's own error.
#include "board/BoardData.h"
#include "support.h"
#include "skills/ServicesData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  // ServicesData::Load takes a path, so the bytes go to disk first; an exception other than
  // BoardDataError escapes and ends the run.
  const std::string path = fuzz::WriteInput(fuzz::ScratchDir("services"), "services.json", data, size);
  try {
    Corvane::Volleyra::ServicesData::Load(path);
  } catch (const Corvane::Volleyra::BoardDataError&) {
  }
  return 0;
}
