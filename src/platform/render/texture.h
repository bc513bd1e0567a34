#pragma once
// A picture in memory (RGBA, 8 bits per channel, first row at the top). Drawing code and the UI share
// it through std::shared_ptr; the backend uploads it when `revision` changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture2D {
 public:
  Texture2D() = default;
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const {
    PaintIfPending();
    return pixels_;
  }
  // Mutable pixels; call Apply() after changing them so the backend uploads again.
  std::vector<uint8_t>& mutablePixels() {
    PaintIfPending();
    return pixels_;
  }
  void Apply() { ++revision_; }
  uint32_t revision() const { return revision_; }
  bool smooth = true;  // linear filtering; false gives crisp texels

  // PNG (or any format stb_image reads) from a file or from bytes; null with `error` filled on failure.
  static std::shared_ptr<Texture2D> Load(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<Texture2D> Decode(const uint8_t* data, size_t size, std::string* error = nullptr);
  std::vector<uint8_t> EncodePNG() const;
  bool WritePNG(const std::string& path) const;

  // A procedural picture painted the first time its pixels are read (its first upload, a PNG, a
  // test): a headless run never draws, so it never pays for the painting. `paint` receives the
  // texture with its pixels cleared to transparent black. Main thread only.
  static std::shared_ptr<Texture2D> Painted(int width, int height, std::function<void(Texture2D&)> paint);

  // A white texture, the default for untextured quads.
  static const std::shared_ptr<Texture2D>& White();

 private:
  int width_ = 0, height_ = 0;
  void PaintIfPending() const;

  std::vector<uint8_t> pixels_;
  uint32_t revision_ = 1;
  mutable std::function<void(Texture2D&)> paint_;
};

// Writes RGBA rows (first row at the top) as PNG. Returns false when the file cannot be written.
bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba);
// Reads a PNG back into RGBA rows; used by tests to look at screenshots.
bool ReadPNG(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace platform
