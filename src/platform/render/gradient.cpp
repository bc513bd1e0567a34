/*
 * Evaluates a colour over time from two independent key lists. SetKeys keeps both lists non-empty
 * and sorted by time, which Sample relies on when it reads the ends and walks the intervals.
 */
#include "platform/render/gradient.h"

#include <algorithm>

namespace platform {

Gradient::Gradient() {
  // White and opaque throughout, one set of keys for every default gradient.
  static const auto colors = std::make_shared<const std::vector<GradientColorKey>>(
      std::vector<GradientColorKey>{{Color::white(), 0}, {Color::white(), 1}});
  static const auto alphas =
      std::make_shared<const std::vector<GradientAlphaKey>>(std::vector<GradientAlphaKey>{{1, 0}, {1, 1}});
  colors_ = colors;
  alphas_ = alphas;
}

// New lists replace the old ones, so copies sharing those keep their keys. The stable sort
// preserves the given order of equal times: red then blue at 0.5 yields red at 0.5 and blends from
// blue after it.
void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  if (colors.empty()) colors = {{Color::white(), 0}};
  if (alphas.empty()) alphas = {{1, 0}};
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  std::stable_sort(colors.begin(), colors.end(), byTime);
  std::stable_sort(alphas.begin(), alphas.end(), byTime);
  colors_ = std::make_shared<const std::vector<GradientColorKey>>(std::move(colors));
  alphas_ = std::make_shared<const std::vector<GradientAlphaKey>>(std::move(alphas));
}

// Times outside the keys hold the end values. With keys at 0, 0.5 and 1, t = 0.25 blends halfway
// to the second; fixed mode returns the second outright.
template <class Key, class Value, class Get, class Mix>
static Value Sample(const std::vector<Key>& keys, float t, bool fixed, Get get, Mix mix) {
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      if (fixed) return get(keys[i]);
      float span = keys[i].time - keys[i - 1].time;
      // Nearly coincident keys take the later value instead of dividing by almost zero.
      float f = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.0f;
      return mix(get(keys[i - 1]), get(keys[i]), f);
    }
  }
  return get(keys.back());
}

Color Gradient::Evaluate(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  bool fixed = mode == GradientMode::Fixed;
  Color c = Sample<GradientColorKey, Color>(
      *colors_, t, fixed, [](const GradientColorKey& k) { return k.color; },
      [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
  float a = Sample<GradientAlphaKey, float>(
      *alphas_, t, fixed, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float x, float y, float f) { return x + (y - x) * f; });
  // Alpha stored in the colour keys is overwritten here.
  c.a = a;
  return c;
}

}  // namespace platform
