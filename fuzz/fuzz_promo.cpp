// The promoted-games document from the server: any bytes give the list or a reason, never more.
#include <cstdlib>

#include "screens/RecommendGames.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::string error;
  auto games = RecommendGames::FromJson(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!games && error.empty()) std::abort();  // a refusal always says why
  return 0;
}
