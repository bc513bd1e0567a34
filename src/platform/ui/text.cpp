/*
 * Breaks a string into lines, picks a font size and hands the result to the painter. Populate
 * takes the size from EffectiveFontSize, which may search for the largest one that fits, and then
 * the joined lines from Laid. Both keep one cached result, keyed by their inputs, so changing the
 * text or a public field needs no explicit reset. Layout is done in canvas units and scaled only
 * when drawing.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

float Measure(std::string_view s, float size, FontStyle style) { return Font::Get(style).MeasureWidth(s, size); }

// Splits a paragraph that is too wide for `width`: at spaces where possible, else between code
// points (a long word never runs out of the box).
void WrapParagraph(std::string_view para, float size, FontStyle style, float width, std::vector<std::string>& out) {
  std::string line;
  size_t i = 0;
  while (i < para.size()) {
    // Next word with its leading spaces.
    size_t j = i;
    while (j < para.size() && para[j] == ' ') ++j;
    while (j < para.size() && para[j] != ' ') ++j;
    // Keeps its leading spaces, so joining words restores the original spacing. They are dropped
    // only when the word opens a new line: with room for five equal characters, "aa bb cc" becomes
    // "aa bb" and "cc".
    std::string_view word = para.substr(i, j - i);
    std::string candidate = line + std::string(word);
    // An empty line accepts any word, even one that is too wide; the loop below then cuts it.
    if (line.empty() || Measure(candidate, size, style) <= width) {
      line = std::move(candidate);
    } else {
      out.push_back(line);
      size_t k = 0;
      while (k < word.size() && word[k] == ' ') ++k;
      line = std::string(word.substr(k));
    }
    // A single word wider than the box: cut it between code points.
    while (Measure(line, size, style) > width && line.size() > 1) {
      size_t cut = 0, pos = 0;
      while (pos < line.size()) {
        size_t next = pos;
        DecodeUtf8(line, next);
        // `cut` is the last code point boundary known to fit. The first code point is accepted
        // unmeasured, so each piece holds at least one and the loop makes progress even in a very
        // narrow box.
        if (cut > 0 && Measure(std::string_view(line).substr(0, next), size, style) > width) break;
        cut = next;
        pos = next;
      }
      if (cut == 0 || cut >= line.size()) break;
      out.push_back(line.substr(0, cut));
      // The rest stays the current line, so the next word can still join it.
      line = line.substr(cut);
    }
    i = j;
  }
  out.push_back(line);
}

}  // namespace

std::vector<std::string> Text::WrapLines(const std::string& text, float size, FontStyle style, float width) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para = std::string_view(text).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // A width of zero or less means no wrapping. Text that is empty or ends in a newline still
    // yields a final empty line, so "a\n" gives two lines.
    if (width <= 0 || Measure(para, size, style) <= width)
      lines.emplace_back(para);
    else
      WrapParagraph(para, size, style, width, lines);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Returns a reference to the single cache entry, which the next call with other arguments
// overwrites. The text is compared last, after the cheaper fields.
const Text::LaidOut& Text::Laid(float size, float width) const {
  LaidOut& c = laid_;
  if (c.size == size && c.width == width && c.style == fontStyle && c.wrap == horizontalOverflow && c.text == text_)
    return c;
  c.text = text_;
  c.size = size;
  c.width = width;
  c.style = fontStyle;
  c.wrap = horizontalOverflow;
  if (horizontalOverflow == HorizontalWrapMode::Overflow) {
    c.laid = text_;
    c.lines = static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
    return c;
  }
  const auto lines = WrapLines(text_, size, fontStyle, width);
  c.laid.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) c.laid += '\n';
    c.laid += lines[i];
  }
  c.lines = lines.size();
  return c;
}

float Text::preferredWidth() const {
  if (text_.empty()) return 0;
  return Measure(text_, fontSize, fontStyle);
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0;
  RectTransform* rt = rectTransform();
  // Without a rectangle the width is 0, which WrapLines treats as unlimited.
  const float width = rt ? rt->rect().width : 0;
  return static_cast<float>(Laid(fontSize, width).lines) * Font::Get(fontStyle).LineHeight(fontSize);
}

float Text::EffectiveFontSize() const {
  if (!resizeTextForBestFit) return fontSize;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  const Rect r = rt->rect();
  FitCache& fc = fit_;
  if (fc.width == r.width && fc.height == r.height && fc.minSize == resizeTextMinSize &&
      fc.maxSize == resizeTextMaxSize && fc.style == fontStyle && fc.wrap == horizontalOverflow && fc.text == text_)
    return fc.size;
  // The values follow the field order of FitCache. Neighbours share a type, so a swap would still
  // compile.
  fc = {text_, r.width, r.height, resizeTextMinSize, resizeTextMaxSize, fontStyle, horizontalOverflow, 0};
  fc.size = BestFitSize(r);
  return fc.size;
}

float Text::BestFitSize(Rect r) const {
  Font& font = Font::Get(fontStyle);
  auto fits = [&](float size) {
    if (horizontalOverflow == HorizontalWrapMode::Overflow) {
      const size_t n = static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
      return Measure(text_, size, fontStyle) <= r.width && n * font.LineHeight(size) <= r.height;
    }
    const auto lines = WrapLines(text_, size, fontStyle, r.width);
    // Wrapping can't split a single code point, so a line may still be wider than the box.
    for (const auto& l : lines)
      if (Measure(l, size, fontStyle) > r.width) return false;
    return lines.size() * font.LineHeight(size) <= r.height;
  };
  // Whole sizes, largest that fits; binary search since fitting only gets easier as size drops.
  int lo = static_cast<int>(std::ceil(resizeTextMinSize)), hi = static_cast<int>(std::floor(resizeTextMaxSize));
  // No whole size lies in the range, for example 10.2 to 10.8, where lo is 11 and hi is 10.
  if (hi < lo) return resizeTextMinSize;
  // The smallest size is used even if the text overflows at it.
  if (!fits(static_cast<float>(lo))) return static_cast<float>(lo);
  while (lo < hi) {
    // Rounds up so that lo = mid always advances; with 10 and 11, rounding down would repeat 10
    // forever. In 10..40 with 27 as the largest fit, it tries 25, 33, 29, 27 and 28.
    const int mid = (lo + hi + 1) / 2;
    if (fits(static_cast<float>(mid)))
      lo = mid;
    else
      hi = mid - 1;
  }
  return static_cast<float>(lo);
}

void Text::Populate(UiPainter& painter, float alpha) {
  if (text_.empty()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float unit = 1;
  const Rect world = WorldRect(&unit);
  const Color c = DrawColor(color, alpha);
  if (c.a <= 0 || unit <= 0) return;
  const float size = EffectiveFontSize();
  // Wrapped at the unscaled size and width, so line breaks don't depend on the canvas scale.
  const std::string& laid = Laid(size, rt->rect().width).laid;
  const float ax = AnchorFractionX(alignment);
  // The anchor counts from the top but the painter from the bottom, so an upper anchor becomes 1.
  const float ay = 1.0f - AnchorFractionFromTop(alignment);
  Color oc = outlineColor;
  // The outline fades with the text: 0.8 at half opacity becomes 0.4.
  oc.a *= c.a;
  painter.Text(laid, world, size * unit, c, ax, ay, fontStyle, outlineWidth * unit, oc);
}

}  // namespace platform
