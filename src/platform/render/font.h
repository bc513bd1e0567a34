#pragma once
// Text metrics and a glyph atlas built from DejaVu Sans with stb_truetype.
// Metrics work without GL (headless layout, UI preferred widths); the atlas is a CPU bitmap the drawing
// backend uploads when it changes. Glyphs are rasterised on first use as signed distance fields, so one
// atlas serves labels of any size crisply and can draw an outline for free.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

enum class FontStyle { Normal = 0, Bold = 1 };

// Decodes one UTF-8 code point at `i` and advances it; invalid bytes yield U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i);

// One glyph ready to draw: a quad in layout units (pixels at the requested size, y down from the
// first line's top) and its atlas coordinates.
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

class Font {
 public:
  static Font& Get(FontStyle style = FontStyle::Normal);

  bool valid() const { return valid_; }
  // Advance width of a single line (newlines start a new line; the widest line is returned).
  float MeasureWidth(std::string_view utf8, float size);
  // Height of one line at `size`, and the distance from the top of a line to its baseline.
  float LineHeight(float size) const;
  float Ascent(float size) const;
  // Lines laid out top to bottom; each line is aligned inside the widest one by `alignX`
  // (0 left, 0.5 centre, 1 right). Returns the block's width and height through the pointers.
  void Layout(std::string_view utf8, float size, float alignX, std::vector<GlyphQuad>& out, float* width = nullptr,
              float* height = nullptr);

  // Atlas: one byte per texel (distance field, 128 on the outline). `revision` grows whenever
  // glyphs are added, so the backend knows when to upload again.
  int atlasSize() const { return kAtlasSize; }
  const uint8_t* atlasPixels() const { return atlas_.data(); }
  uint32_t revision() const { return revision_; }
  // Distance field spread in texels at the baking size, for the shader's smoothing.
  static constexpr float kSdfPadding = 6.0f;
  static constexpr float kBakeSize = 48.0f;

  ~Font();

 private:
  explicit Font(const char* path);
  struct Glyph {
    int index = 0;        // font glyph index (0: missing)
    float advance = 0;    // at bake size
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;  // box relative to pen, y down, bake size
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool baked = false;
    bool empty = true;
  };
  Glyph& GlyphFor(char32_t cp);
  // Width of the line that starts at i; i moves past its newline. False once the text has ended.
  bool NextLine(std::string_view s, size_t& i, float k, float& width);
  void Bake(char32_t cp, Glyph& g);
  float Kern(int a, int b) const;

  static constexpr int kAtlasSize = 2048;
  bool valid_ = false;
  std::vector<unsigned char> fileData_;
  struct Info;
  std::unique_ptr<Info> info_;
  float bakeScale_ = 1;   // font units to pixels at kBakeSize
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
  float unitsPerEm_ = 1;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<uint8_t> atlas_;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  uint32_t revision_ = 1;
};

}  // namespace platform
