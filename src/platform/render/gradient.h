#pragma once
// Colour gradient with separate colour and alpha keys (times in [0, 1]), evaluated by linear
// blending between neighbouring keys, or stepwise in Fixed mode.
#include <memory>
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

// Copies share their keys (they are only ever replaced whole), so copying a particle system's
// gradients takes nothing from the heap.
class Gradient {
 public:
  Gradient();
  // Copy only: a moved-from gradient would be left without keys.
  Gradient(const Gradient&) = default;
  Gradient& operator=(const Gradient&) = default;
  // A two-key gradient from `a` to `b` (alpha taken from the colours).
  Gradient(Color a, Color b) { SetKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}); }
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& colorKeys() const { return *colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return *alphas_; }
  GradientMode mode = GradientMode::Blend;
  Color Evaluate(float t) const;

 private:
  std::shared_ptr<const std::vector<GradientColorKey>> colors_;
  std::shared_ptr<const std::vector<GradientAlphaKey>> alphas_;
};

}  // namespace platform
