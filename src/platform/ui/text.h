#pragma once
// Text: a label in DejaVu Sans. Wraps at the rectangle's width unless horizontal overflow is
// allowed; best fit shrinks the size (down to minSize) until the text fits the rectangle.
// preferredWidth / preferredHeight use the same font measure as drawing, with no GL.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_style.h"

namespace platform {

class Text final : public ComponentOf<Text, Graphic> {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };

  Text() { color = UiStyle::text; }
  Text(const Text&) = default;

  const std::string& text() const { return text_; }
  void SetText(std::string s) { text_ = std::move(s); }
  // Keeps the text's own buffer: a label rewritten all through play stops taking memory.
  void AssignText(std::string_view s) { text_.assign(s.data(), s.size()); }

  float fontSize = 32;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  bool resizeTextForBestFit = false;
  float resizeTextMinSize = 10;
  float resizeTextMaxSize = 40;
  // A dark outline keeps labels readable on bright backgrounds.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0.8f};

  // Width of the widest line without wrapping, at fontSize.
  float preferredWidth() const;
  // Height of the text wrapped at the current width (unwrapped when overflow is allowed).
  float preferredHeight() const;
  // The size best fit chose at the current rectangle (fontSize without best fit).
  float EffectiveFontSize() const;

  // Lines of `text` wrapped at `width` (canvas units) for `size`; '\n' always breaks.
  static std::vector<std::string> WrapLines(const std::string& text, float size, FontStyle style, float width);

  void Populate(UiPainter& painter, float alpha) override;

 private:
  // Wrapped text, kept while text, size, width and style stay the same (measuring every frame
  // would dominate drawing).
  struct LaidOut {
    std::string text;
    float size = -1, width = -1;
    FontStyle style = FontStyle::Normal;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    std::string laid;
    size_t lines = 0;
  };
  const LaidOut& Laid(float size, float width) const;
  float BestFitSize(Rect r) const;
  struct FitCache {
    std::string text;
    float width = -1, height = -1, minSize = -1, maxSize = -1;
    FontStyle style = FontStyle::Normal;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    float size = 0;
  };
  std::string text_;
  mutable LaidOut laid_;
  mutable FitCache fit_;
};

}  // namespace platform
