// Pictures from the network and the avatar cache: any bytes give a picture no larger than the
// limit, or a reason, and never more memory than the picture's own pixels.
#include <cstdlib>

#include "platform/net/http_client.h"
#include "platform/render/texture.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  constexpr int kMaxSide = 256;  // small, so the fuzzer's inputs reach the limits
  std::string error;
  auto picture = platform::DecodePicture(std::string(reinterpret_cast<const char*>(data), size), kMaxSide, error);
  if (!picture && error.empty()) std::abort();  // a refusal always says why
  if (picture && (picture->width() <= 0 || picture->height() <= 0 || picture->width() > kMaxSide ||
                  picture->height() > kMaxSide ||
                  picture->pixels().size() != static_cast<size_t>(picture->width()) * picture->height() * 4))
    std::abort();
  return 0;
}
