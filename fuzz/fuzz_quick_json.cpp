// The lean reader of designer files known sound: wherever the full parser takes a text and the
// lean one does too, both build the identical document.
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/data/quick_json.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json full = nlohmann::json::parse(text, nullptr, false, true);
  nlohmann::json quick;
  if (!full.is_discarded() && platform::QuickJson::Parse(text, quick) && !platform::QuickJson::Identical(quick, full))
    std::abort();
  return 0;
}
