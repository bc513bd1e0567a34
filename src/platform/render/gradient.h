#pragma once
// Colour gradient with separate colour and alpha keys (times in [0, 1]), evaluated by linear
// blending between neighbouring keys, or stepwise in Fixed mode.
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct GradientColorKey {
  Color color;
  float time = 0;
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
 public:
  Gradient() = default;
  // A two-key gradient from `a` to `b` (alpha taken from the colours).
  Gradient(Color a, Color b) { SetKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}); }
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
  GradientMode mode = GradientMode::Blend;
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colors_{{Color::white(), 0}, {Color::white(), 1}};
  std::vector<GradientAlphaKey> alphas_{{1, 0}, {1, 1}};
};

}  // namespace platform
