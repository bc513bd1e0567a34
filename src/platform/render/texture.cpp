/*
 * Brings RGBA pixels into memory from files, bytes or a paint callback, and writes them out as PNG
 * through stb. Loading asks stb for 4 channels whatever the source holds, so a row is width * 4
 * bytes throughout. A painted texture has its size from the start but no pixels until pixels() or
 * mutablePixels() is called, which is why the PNG writers go through pixels().
 */
#include "platform/render/texture.h"

// libstb ships the compiled implementations, so only the declarations are included here.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace platform {

// Every byte starts at 255, giving the opaque white that White() relies on. Casting the width
// first makes the whole product size_t, so it is not computed in int.
Texture2D::Texture2D(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 255) {}

std::shared_ptr<Texture2D> Texture2D::Painted(int width, int height, std::function<void(Texture2D&)> paint) {
  auto tex = std::make_shared<Texture2D>();
  tex->width_ = width;
  tex->height_ = height;
  tex->paint_ = std::move(paint);
  return tex;
}

void Texture2D::PaintIfPending() const {
  if (!paint_) return;
  // The callback is taken out and cleared before it runs: painting goes through mutablePixels(),
  // which comes back here and must find nothing pending, or it would recurse without end.
  auto paint = std::move(paint_);
  paint_ = nullptr;
  // Painting is part of making the picture, not a change to it: the revision stays where it was,
  // so the first upload sends the painted pixels once.
  auto* self = const_cast<Texture2D*>(this);
  const uint32_t revision = revision_;
  self->pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  paint(*self);
  self->revision_ = revision;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const uint8_t* data, size_t size, std::string* error) {
  int w = 0, h = 0, n = 0;
  // stb takes the length as an int, so anything above 0x7fffffff is refused before the cast.
  if (size == 0 || size > 0x7fffffff) {
    if (error) *error = "empty or oversized picture";
    return nullptr;
  }
  unsigned char* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!px) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode picture";
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(w, h);
  std::memcpy(tex->pixels_.data(), px, static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return tex;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, std::string* error) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!px) {
    if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read picture");
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(w, h);
  std::memcpy(tex->pixels_.data(), px, static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return tex;
}

static void AppendBytes(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx);
  auto* p = static_cast<uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

std::vector<uint8_t> Texture2D::EncodePNG() const {
  std::vector<uint8_t> out;
  // A texture without area yields an empty vector.
  if (width_ > 0 && height_ > 0) stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, pixels().data(), width_ * 4);
  return out;
}

bool Texture2D::WritePNG(const std::string& path) const { return platform::WritePNG(path, width_, height_, pixels().data()); }

const std::shared_ptr<Texture2D>& Texture2D::White() {
  static std::shared_ptr<Texture2D> white = std::make_shared<Texture2D>(2, 2);
  return white;
}

bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

bool ReadPNG(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  int n = 0;
  unsigned char* px = stbi_load(path.c_str(), &width, &height, &n, 4);
  // On failure rgba keeps its old contents.
  if (!px) return false;
  rgba.assign(px, px + static_cast<size_t>(width) * height * 4);
  stbi_image_free(px);
  return true;
}

}  // namespace platform
