/*
 * Loads the regular and bold fonts, caches glyph metrics on first use and packs glyph distance
 * fields into an atlas. Glyph data is stored at the bake size and scaled by size / kBakeSize, so
 * one cached glyph serves every text size. Measuring only fills the metrics cache, while layout
 * also bakes the glyphs it meets. Both get line widths from NextLine, which keeps measured and
 * drawn widths in agreement. The caches change during these calls and have no locking.
 */
#include "platform/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#ifndef VOLLEYRA_FONT_REGULAR
#define VOLLEYRA_FONT_REGULAR "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif
#ifndef VOLLEYRA_FONT_BOLD
#define VOLLEYRA_FONT_BOLD "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace platform {

// Defined here so that stb_truetype stays out of the header. The unique_ptr needs the complete
// type to destroy it, which is why the destructor is also defined in this file.
struct Font::Info {
  stbtt_fontinfo font;
};

// Requires i < s.size(). A bad or truncated sequence consumes one byte only, so decoding resumes
// at the next byte and callers' loops always advance.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) { ++i; return c; }
  int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > s.size()) { ++i; return 0xFFFD; }
  // Keeps the payload bits of the lead byte. For E2 82 AC, len is 3 and the mask 0x0F, leaving 2;
  // the two following bytes then build 0x82 and 0x20AC.
  char32_t cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

Font& Font::Get(FontStyle style) {
  // Fonts live for the whole process: metrics are wanted by headless code and by every engine.
  static Font regular(VOLLEYRA_FONT_REGULAR);
  static Font bold(VOLLEYRA_FONT_BOLD);
  // A bold file that fails to load falls back to regular. Regular is returned even when invalid,
  // and then its glyphs have no advance and produce no quads.
  return style == FontStyle::Bold ? (bold.valid() ? bold : regular) : regular;
}

Font::Font(const char* path) : info_(std::make_unique<Info>()) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "font: cannot open %s (install fonts-dejavu-core)\n", path);
    return;
  }
  // stb_truetype keeps pointing into this buffer, so it must stay unchanged for as long as info_
  // is used.
  fileData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!stbtt_InitFont(&info_->font, fileData_.data(), stbtt_GetFontOffsetForIndex(fileData_.data(), 0))) {
    std::fprintf(stderr, "font: %s is not a usable TrueType font\n", path);
    return;
  }
  int a, d, g;
  stbtt_GetFontVMetrics(&info_->font, &a, &d, &g);
  ascent_ = static_cast<float>(a);
  descent_ = static_cast<float>(d);
  lineGap_ = static_cast<float>(g);
  bakeScale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, kBakeSize);
  // Inverts the scale to recover the em size: 48 / (48 / 2048) = 2048 for a font with a 2048-unit
  // em.
  unitsPerEm_ = kBakeSize / bakeScale_;
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  valid_ = true;
}

Font::~Font() = default;

// descent_ is negative below the baseline, so subtracting it adds to the height.
float Font::LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) / unitsPerEm_ * size; }
float Font::Ascent(float size) const { return ascent_ / unitsPerEm_ * size; }

// Map references survive later insertions, so callers may hold the result. A character the font
// lacks borrows the '?' glyph but is cached under its own code point.
Font::Glyph& Font::GlyphFor(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (valid_) {
    g.index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp));
    if (g.index == 0 && cp != 0xFFFD && cp >= 0x20) g.index = stbtt_FindGlyphIndex(&info_->font, '?');
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&info_->font, g.index, &adv, &lsb);
    g.advance = adv * bakeScale_;
  }
  return glyphs_.emplace(cp, g).first->second;
}

float Font::Kern(int a, int b) const {
  // Index 0 also stands for the start of a line, where nothing precedes the glyph.
  if (!valid_ || a == 0 || b == 0) return 0.0f;
  return stbtt_GetGlyphKernAdvance(&info_->font, a, b) * bakeScale_;
}

void Font::Bake(char32_t cp, Glyph& g) {
  // Set before any early return, so blank glyphs and ones that do not fit are not rasterised again
  // on every layout.
  g.baked = true;
  if (!valid_ || g.index == 0) return;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The field is 128 on the outline and drops by 128 / 6, about 21 per texel, reaching zero at the
  // padding's edge.
  unsigned char* sdf = stbtt_GetGlyphSDF(&info_->font, bakeScale_, g.index, static_cast<int>(kSdfPadding), 128,
                                         128.0f / kSdfPadding, &w, &h, &xoff, &yoff);
  if (!sdf) return;  // blank glyph (space)
  // Glyphs fill shelves from left to right, and a new shelf starts below the tallest glyph of the
  // last. The spare texel separates neighbours when the atlas is sampled with filtering.
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > kAtlasSize) {
    // Full: the atlas holds far more than the game's alphabet, so this only happens on unusual text.
    stbtt_FreeSDF(sdf, nullptr);
    return;
  }
  for (int row = 0; row < h; ++row) {
    std::copy(sdf + row * w, sdf + row * w + w, atlas_.begin() + (shelfY_ + row) * kAtlasSize + shelfX_);
  }
  stbtt_FreeSDF(sdf, nullptr);
  const float inv = 1.0f / kAtlasSize;
  g.u0 = shelfX_ * inv;
  g.v0 = shelfY_ * inv;
  g.u1 = (shelfX_ + w) * inv;
  g.v1 = (shelfY_ + h) * inv;
  // Offsets are relative to the pen on the baseline with y down, so by0 is usually negative.
  g.bx0 = static_cast<float>(xoff);
  g.by0 = static_cast<float>(yoff);
  g.bx1 = static_cast<float>(xoff + w);
  g.by1 = static_cast<float>(yoff + h);
  g.empty = false;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  ++revision_;
}

bool Font::NextLine(std::string_view s, size_t& i, float k, float& width) {
  width = 0;
  int prev = 0;
  while (i < s.size()) {
    char32_t cp = DecodeUtf8(s, i);
    // Returning true promises another line, even an empty one: "a\n" counts as two lines.
    if (cp == '\n') return true;
    if (cp == '\r') continue;
    Glyph& g = GlyphFor(cp);
    width += (Kern(prev, g.index) + g.advance) * k;
    prev = g.index;
  }
  return false;
}

float Font::MeasureWidth(std::string_view s, float size) {
  const float k = size / kBakeSize;
  float best = 0, width = 0;
  size_t i = 0;
  bool more = true;
  while (more) {
    more = NextLine(s, i, k, width);
    best = std::max(best, width);
  }
  return best;
}

void Font::Layout(std::string_view s, float size, float alignX, std::vector<GlyphQuad>& out, float* width,
                  float* height) {
  out.clear();
  const float k = size / kBakeSize;
  const float line = LineHeight(size);
  const float ascent = Ascent(size);
  // First pass: line widths, so each line can be aligned inside the block.
  float lineWidths[64];
  int lines = 0;
  {
    size_t i = 0;
    float width = 0;
    bool more = true;
    while (more) {
      more = NextLine(s, i, k, width);
      // Slots 0 to 62 take the first 63 lines and the next slot takes the final line, so the index
      // never passes the array.
      if (lines < 63 || !more) lineWidths[lines++] = width;
    }
  }
  float blockW = 0;
  for (int l = 0; l < lines; ++l) blockW = std::max(blockW, lineWidths[l]);
  int l = 0;
  float pen = (blockW - lineWidths[0]) * alignX, baseline = ascent;
  int prev = 0;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = DecodeUtf8(s, i);
    if (cp == '\n') {
      // Clamped to the stored widths, so lines beyond the table reuse its last entry.
      l = std::min(l + 1, lines - 1);
      // In a block 100 wide, a line of 60 at alignX 0.5 starts at 20.
      pen = (blockW - lineWidths[l]) * alignX;
      baseline += line;
      prev = 0;
      continue;
    }
    if (cp == '\r') continue;
    Glyph& g = GlyphFor(cp);
    if (!g.baked) Bake(cp, g);
    // Kerning moves the pen before the quad is placed and the advance after it, matching the sum
    // in NextLine.
    pen += Kern(prev, g.index) * k;
    if (!g.empty) {
      out.push_back({pen + g.bx0 * k, baseline + g.by0 * k, pen + g.bx1 * k, baseline + g.by1 * k, g.u0, g.v0, g.u1,
                     g.v1});
    }
    pen += g.advance * k;
    prev = g.index;
  }
  if (width) *width = blockW;
  if (height) *height = line * lines;
}

}  // namespace platform
