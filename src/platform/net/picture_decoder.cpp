// Pictures from the network (and the cache of them) are untrusted: libspng decodes them with
// explicit limits, straight into a buffer of the size the header declares, so a small picture
// whose data would inflate to a gigabyte costs no more than its own pixels. The browser build,
// which has no libspng, keeps stb_image behind the same header checks.
#include <algorithm>
#include <memory>

#include "platform/net/http_client.h"
#include "platform/render/texture.h"

#ifdef VOLLEYRA_HAVE_SPNG
#include <spng.h>
#else
#include <stb_image.h>
#endif

namespace platform {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::string TooLarge(unsigned w, unsigned h) {
  return "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
}

}  // namespace

std::shared_ptr<Texture2D> DecodePicture(const std::string& bytes, int maxSide, std::string& error) {
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, reinterpret_cast<const unsigned char*>(bytes.data()))) {
    error = "not a PNG picture";
    return nullptr;
  }
  const unsigned side = static_cast<unsigned>(std::max(1, maxSide));
#ifdef VOLLEYRA_HAVE_SPNG
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx) {
    error = "cannot decode picture: out of memory";
    return nullptr;
  }
  auto failed = [&](int rc) {
    error = std::string("unreadable PNG picture: ") + spng_strerror(rc);
    return nullptr;
  };
  // Chunks other than the picture's own data are kept in memory while decoding: a body is at
  // most a megabyte, and so are they.
  constexpr size_t kChunkBytes = 1u << 20;
  spng_set_chunk_limits(ctx.get(), kChunkBytes, kChunkBytes);
  if (int rc = spng_set_image_limits(ctx.get(), side, side)) return failed(rc);
  if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return failed(rc);
  spng_ihdr ihdr{};
  if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) {
    if (rc == SPNG_EWIDTH || rc == SPNG_EHEIGHT || rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
      error = "picture is too large";
      return nullptr;
    }
    return failed(rc);
  }
  if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > side || ihdr.height > side) {
    error = TooLarge(ihdr.width, ihdr.height);
    return nullptr;
  }
  size_t size = 0;
  if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return failed(rc);
  if (size != static_cast<size_t>(ihdr.width) * ihdr.height * 4) {
    error = "unreadable PNG picture: unexpected decoded size";
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
  // The inflater writes into exactly this buffer and stops at its end.
  if (int rc = spng_decode_image(ctx.get(), texture->mutablePixels().data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
    return failed(rc);
  return texture;
#else
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &n)) {
    error = "unreadable PNG picture";
    return nullptr;
  }
  if (w <= 0 || h <= 0 || static_cast<unsigned>(w) > side || static_cast<unsigned>(h) > side) {
    error = TooLarge(static_cast<unsigned>(std::max(0, w)), static_cast<unsigned>(std::max(0, h)));
    return nullptr;
  }
  return Texture2D::Decode(data, bytes.size(), &error);
#endif
}

}  // namespace platform
