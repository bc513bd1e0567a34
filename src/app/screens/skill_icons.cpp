/*
 * Paints the skill icons pixel by pixel from distance formulas instead of loading image files.
 * MakeSkillIcon hands out a cached texture whose callback runs Paint later; Paint stacks shapes on
 * a Painter, and Finish turns the result into pixels. Shapes are given in a unit square, so one
 * recipe serves any size. Layers go from back to front, so reordering the calls of an icon changes
 * the picture.
 */
#include "skill_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/math.h"

namespace volleyra_app {
namespace {

using platform::Color;

// Shapes as signed distances (negative inside) in a unit square, y down from the top-left corner.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// `hw` and `hh` are half extents that include the rounding. The box is shrunk by r and the
// distance then reduced by r, which rounds the corners. With hw = hh = 0.2 and r = 0.1, a point
// 0.25 right of the centre gives qx = 0.15, qy = -0.1 and a distance of 0.05.
float RoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
  float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // The min term counts only inside the shrunken box, where `outside` is zero, and keeps the
  // distance negative there.
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// An upward triangle with its apex at (cx, top) and its base at y = bottom.
float Triangle(float x, float y, float cx, float top, float bottom, float halfBase) {
  // `bottom` must be greater than `top`, as h is a divisor.
  float h = bottom - top;
  float t = std::clamp((y - top) / h, 0.0f, 1.0f);
  float half = halfBase * t;
  // The horizontal overshoot is scaled to the distance at right angles to the slanted side. For
  // the grid-up arrow, h = 0.26 and halfBase = 0.19 give a factor of about 0.81.
  float side = (std::fabs(x - cx) - half) * h / std::hypot(h, halfBase);
  // The largest of the three distances is the intersection of the three half planes.
  return std::max({side, top - y, y - bottom});
}

// Holds RGBA bytes with colour not multiplied by alpha, starting fully transparent. Finish moves
// the buffer away, so it must be the last call on a painter.
class Painter {
 public:
  explicit Painter(int size) : size_(size), pixels_(static_cast<size_t>(size * size) * 4, 0) {}

  // Paints `c` where the shape is, with a one-pixel soft edge, over what is there.
  void Fill(const std::function<float(float, float)>& sdf, Color c) {
    const float px = 1.0f / static_cast<float>(size_);
    for (int j = 0; j < size_; ++j)
      for (int i = 0; i < size_; ++i) {
        float x = (static_cast<float>(i) + 0.5f) * px, y = (static_cast<float>(j) + 0.5f) * px;
        // The distance is measured in pixels here: on the outline coverage is 0.5, half a pixel
        // inside it is 1 and half a pixel outside it is 0.
        float coverage = std::clamp(0.5f - sdf(x, y) / px, 0.0f, 1.0f);
        if (coverage > 0) Blend(i, j, c, coverage * c.a);
      }
  }
  // A radial glow around a point, strongest at its centre.
  void Glow(float cx, float cy, float radius, Color c) {
    const float px = 1.0f / static_cast<float>(size_);
    for (int j = 0; j < size_; ++j)
      for (int i = 0; i < size_; ++i) {
        float x = (static_cast<float>(i) + 0.5f) * px, y = (static_cast<float>(j) + 0.5f) * px;
        float d = std::hypot(x - cx, y - cy) / radius;
        // The falloff is squared, so halfway out a quarter of c.a is left, and it reaches zero at
        // the radius without a visible rim.
        if (d < 1) Blend(i, j, c, c.a * (1 - d) * (1 - d));
      }
  }

  std::shared_ptr<platform::Texture2D> Finish() {
    auto tex = std::make_shared<platform::Texture2D>(size_, size_);
    tex->mutablePixels() = std::move(pixels_);
    tex->Apply();
    return tex;
  }

 private:
  void Blend(int i, int j, Color c, float a) {
    uint8_t* p = &pixels_[(static_cast<size_t>(j) * size_ + i) * 4];
    float da = p[3] / 255.0f;
    // Standard "over" compositing: 0.5 painted over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    float oa = a + da * (1 - a);
    auto mix = [&](uint8_t dst, float src) {
      float d = dst / 255.0f;
      // Colours are weighted by alpha and divided by the new alpha, so a soft edge over an empty
      // pixel keeps its full colour instead of darkening. The test avoids 0 / 0.
      float o = oa > 0 ? (src * a + d * da * (1 - a)) / oa : 0;
      return static_cast<uint8_t>(std::clamp(o, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
  }

  int size_;
  std::vector<uint8_t> pixels_;
};

// Each case paints its own layers; a value without a case would yield a fully transparent picture.
std::shared_ptr<platform::Texture2D> Paint(SkillIcon icon, int size) {
  Painter p(size);
  const Color white{0.97f, 0.98f, 1.0f, 1};
  switch (icon) {
    case SkillIcon::AddBall:
      p.Glow(0.5f, 0.5f, 0.5f, {0.2f, 0.9f, 0.45f, 0.5f});
      // The absolute value turns a disc into a ring: radius 0.33 with half width 0.07 covers 0.26
      // to 0.40.
      p.Fill([](float x, float y) { return std::fabs(Circle(x, y, 0.5f, 0.5f, 0.33f)) - 0.07f; }, {0.15f, 0.75f, 0.4f, 1});
      p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.17f); }, white);
      p.Fill([](float x, float y) { return Circle(x, y, 0.46f, 0.45f, 0.05f); }, {1, 1, 1, 0.9f});
      break;
    case SkillIcon::AddCoin:
      // The darker disc sits 0.04 lower than the bright one, so a strip of it shows as the coin's
      // thickness.
      p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.52f, 0.38f); }, {0.7f, 0.48f, 0.05f, 1});
      p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.48f, 0.38f); }, {1.0f, 0.8f, 0.2f, 1});
      p.Fill([](float x, float y) { return std::fabs(Circle(x, y, 0.5f, 0.48f, 0.28f)) - 0.025f; }, {0.85f, 0.6f, 0.1f, 1});
      p.Fill([](float x, float y) { return RoundRect(x, y, 0.5f, 0.48f, 0.06f, 0.16f, 0.05f); }, {0.85f, 0.6f, 0.1f, 1});
      p.Fill([](float x, float y) { return Circle(x, y, 0.36f, 0.34f, 0.06f); }, {1, 0.97f, 0.8f, 0.8f});
      break;
    case SkillIcon::X2Damage: {
      p.Glow(0.5f, 0.5f, 0.5f, {1.0f, 0.45f, 0.1f, 0.55f});
      p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.36f); }, {0.9f, 0.4f, 0.1f, 1});
      p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.26f); }, {1.0f, 0.62f, 0.2f, 1});
      // "x2": a cross and a two drawn from strokes.
      auto stroke = [](float x, float y, float ax, float ay, float bx, float by, float w) {
        float dx = bx - ax, dy = by - ay;
        // Projects the point onto the segment and clamps to its ends, which gives round caps of
        // radius w. The two ends must differ, or the divisor is zero.
        float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - ax - t * dx, y - ay - t * dy) - w;
      };
      p.Fill([=](float x, float y) {
        return std::min(stroke(x, y, 0.31f, 0.45f, 0.45f, 0.61f, 0.035f), stroke(x, y, 0.45f, 0.45f, 0.31f, 0.61f, 0.035f));
      }, white);
      p.Fill([=](float x, float y) {
        float arc = std::fabs(Circle(x, y, 0.6f, 0.44f, 0.075f)) - 0.033f;
        // A distance of 1 is far outside, so this part of the ring vanishes while the min below
        // still lets both strokes show.
        if (y > 0.46f && x < 0.6f) arc = 1;  // open at the lower left
        return std::min({arc, stroke(x, y, 0.67f, 0.48f, 0.53f, 0.63f, 0.033f), stroke(x, y, 0.53f, 0.63f, 0.7f, 0.63f, 0.033f)});
      }, white);
      break;
    }
    case SkillIcon::GridUp:
      p.Glow(0.5f, 0.5f, 0.5f, {0.25f, 0.6f, 1.0f, 0.5f});
      p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.37f); }, {0.2f, 0.55f, 1.0f, 1});
      // The head ends at y = 0.5 and the shaft starts at 0.46, an overlap that hides the seam.
      p.Fill([](float x, float y) { return Triangle(x, y, 0.5f, 0.24f, 0.5f, 0.19f); }, white);
      p.Fill([](float x, float y) { return RoundRect(x, y, 0.5f, 0.6f, 0.07f, 0.14f, 0.03f); }, white);
      break;
    case SkillIcon::HLazer:
    case SkillIcon::VLazer: {
      const bool h = icon == SkillIcon::HLazer;
      auto beam = [h](float w) {
        // Captured by value, because the returned shape outlives the call that received `w`.
        return [h, w](float x, float y) { return h ? RoundRect(x, y, 0.5f, 0.5f, 0.48f, w, w) : RoundRect(x, y, 0.5f, 0.5f, w, 0.48f, w); };
      };
      p.Fill(beam(0.09f), {0.2f, 0.6f, 0.95f, 0.55f});
      p.Fill(beam(0.035f), {0.92f, 0.98f, 1.0f, 1});
      p.Fill([](float x, float y) { return RoundRect(x, y, 0.5f, 0.5f, 0.22f, 0.22f, 0.06f); }, {0.1f, 0.45f, 0.7f, 1});
      p.Fill([](float x, float y) { return RoundRect(x, y, 0.5f, 0.5f, 0.18f, 0.18f, 0.05f); }, {0.2f, 0.85f, 1.0f, 1});
      p.Fill([h](float x, float y) { return h ? RoundRect(x, y, 0.5f, 0.5f, 0.12f, 0.035f, 0.03f) : RoundRect(x, y, 0.5f, 0.5f, 0.035f, 0.12f, 0.03f); }, white);
      break;
    }
    case SkillIcon::Bomb:
      p.Glow(0.72f, 0.2f, 0.2f, {1.0f, 0.55f, 0.1f, 0.9f});
      p.Fill([](float x, float y) { return RoundRect(x, y, 0.62f, 0.3f, 0.06f, 0.06f, 0.02f); }, {0.45f, 0.42f, 0.5f, 1});
      p.Glow(0.46f, 0.58f, 0.42f, {1.0f, 0.35f, 0.08f, 0.55f});
      p.Fill([](float x, float y) { return Circle(x, y, 0.46f, 0.58f, 0.31f); }, {0.9f, 0.3f, 0.06f, 1});
      // Radius 0.27 over the 0.31 disc leaves a glowing rim 0.04 wide.
      p.Fill([](float x, float y) { return Circle(x, y, 0.46f, 0.58f, 0.27f); }, {0.3f, 0.27f, 0.36f, 1});
      p.Fill([](float x, float y) { return Circle(x, y, 0.38f, 0.5f, 0.08f); }, {1, 1, 1, 0.45f});
      p.Fill([](float x, float y) { return Circle(x, y, 0.72f, 0.2f, 0.05f); }, {1.0f, 0.95f, 0.6f, 1});
      break;
    case SkillIcon::Hand: {
      const Color skin{1.0f, 0.86f, 0.72f, 1}, rim{0.35f, 0.22f, 0.15f, 1};
      // Subtracting `grow` from the joined distance swells the whole outline, so the rim goes
      // round the hand without lines between its parts.
      auto hand = [](float grow) {
        return [grow](float x, float y) {
          float finger = RoundRect(x, y, 0.42f, 0.3f, 0.075f, 0.24f, 0.075f);
          float palm = RoundRect(x, y, 0.53f, 0.7f, 0.2f, 0.2f, 0.1f);
          float knuckles = RoundRect(x, y, 0.63f, 0.5f, 0.11f, 0.08f, 0.07f);
          float thumb = RoundRect(x, y, 0.3f, 0.64f, 0.06f, 0.14f, 0.06f);
          return std::min({finger, palm, knuckles, thumb}) - grow;
        };
      };
      p.Fill(hand(0.03f), rim);
      p.Fill(hand(0.0f), skin);
      p.Fill([](float x, float y) { return RoundRect(x, y, 0.42f, 0.12f, 0.04f, 0.04f, 0.03f); }, {1, 0.95f, 0.9f, 1});
      break;
    }
  }
  return p.Finish();
}

}  // namespace

std::shared_ptr<platform::Texture2D> MakeSkillIcon(SkillIcon icon, int size) {
  // Entries stay until the program ends, and a shared texture changed by one user changes for all.
  // The size is part of the key, so each size is painted separately.
  static std::map<std::pair<int, int>, std::shared_ptr<platform::Texture2D>> cache;
  auto key = std::make_pair(static_cast<int>(icon), size);
  auto it = cache.find(key);
  // The values are captured by copy because the callback may run after this function has returned.
  if (it != cache.end()) return it->second;
  // Painted when first drawn, then shared by every image that shows it.
  return cache[key] = platform::Texture2D::Painted(
             size, size, [icon, size](platform::Texture2D& tex) { tex.mutablePixels() = Paint(icon, size)->pixels(); });
}

}  // namespace volleyra_app
