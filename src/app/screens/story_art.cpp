/*
 * Draws the story pages in code, as flat shapes laid over each other from back to front.
 * PaintStoryPicture hands over a callback that runs Paint on the texture; Paint picks a scene and
 * calls the shape methods of Canvas, and these all end in Canvas::Blend, which clips and mixes
 * each pixel. Scene coordinates are absolute pixels with y down, so the scenes do not scale with
 * the texture. What is drawn later covers what came before, which makes the order of calls part of
 * the picture.
 */
#include "story_art.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace volleyra_app {

using platform::Color;

namespace {

// A tiny painter over RGBA pixels: every shape is blended with soft (one pixel) edges.
class Canvas {
 public:
  // Keeps a reference and reads the size once, so the texture must outlive the canvas and keep its
  // size.
  explicit Canvas(platform::Texture2D& t) : t_(t), w_(t.width()), h_(t.height()) {}

  void Blend(int x, int y, Color c, float coverage) {
    // The one place where drawing is clipped; shapes may therefore run past the borders without
    // checks of their own.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    uint8_t* p = &t_.mutablePixels()[(static_cast<size_t>(y) * w_ + x) * 4];
    auto mix = [a](uint8_t dst, float src) {
      // The result is truncated, not rounded: black at half strength over 255 gives 127.
      return static_cast<uint8_t>(std::clamp(dst + (src * 255.0f - dst) * a, 0.0f, 255.0f));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    // The page stays opaque whatever alpha is painted; c.a only sets how strongly the colour mixes
    // in.
    p[3] = 255;
  }
  // Vertical gradient through three colours (top, middle at `mid`, bottom).
  void Sky(Color top, Color mid, Color bottom, float midAt = 0.6f) {
    for (int y = 0; y < h_; ++y) {
      // Dividing by h_ - 1 makes the last row reach exactly t = 1, so the height must be at least
      // 2.
      float t = static_cast<float>(y) / (h_ - 1);
      // Each part is stretched to its own 0 to 1. With midAt = 0.6, t = 0.3 lies halfway from top
      // to mid and t = 0.8 halfway from mid to bottom. midAt must lie strictly between 0 and 1.
      Color c = t < midAt ? Color::Lerp(top, mid, t / midAt) : Color::Lerp(mid, bottom, (t - midAt) / (1 - midAt));
      for (int x = 0; x < w_; ++x) Blend(x, y, c, 1);
    }
  }
  void Disc(float cx, float cy, float r, Color c) {
    // The margin of 2 leaves room for the soft edge and for the truncation to whole pixels.
    for (int y = static_cast<int>(cy - r - 2); y <= cy + r + 2; ++y)
      for (int x = static_cast<int>(cx - r - 2); x <= cx + r + 2; ++x) {
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        Blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
      }
  }
  // Needs no margin like Disc's, as the strength has already fallen to zero at the radius.
  void Glow(float cx, float cy, float r, Color c) {
    for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
      for (int x = static_cast<int>(cx - r); x <= cx + r; ++x) {
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
        if (d < 1) Blend(x, y, c, (1 - d) * (1 - d));
      }
  }
  void Ellipse(float cx, float cy, float rx, float ry, Color c) {
    for (int y = static_cast<int>(cy - ry - 2); y <= cy + ry + 2; ++y)
      for (int x = static_cast<int>(cx - rx - 2); x <= cx + rx + 2; ++x) {
        float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        float d = std::sqrt(dx * dx + dy * dy);
        // The relative distance is scaled by the smaller radius, so the edge is one pixel soft
        // along the short axis and softer along the long one: with radii 32 and 18, one pixel
        // along the long axis changes coverage by about 0.56.
        Blend(x, y, c, std::clamp((1 - d) * std::min(rx, ry) + 0.5f, 0.0f, 1.0f));
      }
  }
  // Edges are hard and snap to whole pixels: from 10.6 to 13.2 the columns 10 to 13 are filled.
  void Box(float x0, float y0, float x1, float y1, Color c) {
    for (int y = static_cast<int>(y0); y < y1; ++y)
      for (int x = static_cast<int>(x0); x < x1; ++x) Blend(x, y, c, 1);
  }
  // Ground below a wavy line: base + amp * sin(freq * x + phase).
  void Hills(float base, float amp, float freq, float phase, Color c) {
    for (int x = 0; x < w_; ++x) {
      float top = base + amp * std::sin(freq * x + phase);
      // Fills down to the bottom border, so each nearer hill hides the lower part of everything
      // drawn before it. Only the first pixel is partial: a top of 200.25 gives row 200 a coverage
      // of 0.75.
      for (int y = static_cast<int>(top); y < h_; ++y) Blend(x, y, c, std::clamp(y + 1 - top, 0.0f, 1.0f));
    }
  }
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Color c) {
    int x0 = static_cast<int>(std::min({ax, bx, cx})), x1 = static_cast<int>(std::max({ax, bx, cx})) + 1;
    int y0 = static_cast<int>(std::min({ay, by, cy})), y1 = static_cast<int>(std::max({ay, by, cy})) + 1;
    auto edge = [](float px, float py, float qx, float qy, float x, float y) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    // The signed area turns negative when the corners run the other way round. Dividing the edge
    // values by it makes them positive inside in both cases, so callers may list corners in either
    // order.
    float area = edge(ax, ay, bx, by, cx, cy);
    // A flat triangle has no inside and would divide by almost zero.
    if (std::fabs(area) < 1e-3f) return;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        float w0 = edge(bx, by, cx, cy, px, py) / area, w1 = edge(cx, cy, ax, ay, px, py) / area,
              w2 = edge(ax, ay, bx, by, px, py) / area;
        if (w0 >= 0 && w1 >= 0 && w2 >= 0) Blend(x, y, c, 1);
      }
  }
  // Stamps discs about one pixel apart, which gives round ends. Overlapping stamps of a
  // translucent colour add up: alpha 0.6 twice already covers 0.84. A line of no length still
  // draws a dot.
  void Line(float x0, float y0, float x1, float y1, float width, Color c) {
    float len = std::hypot(x1 - x0, y1 - y0);
    int steps = std::max(1, static_cast<int>(len));
    for (int i = 0; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f, c);
    }
  }
  // A wall of bricks between two heights, mortar showing between them.
  void Wall(float top, float bottom, Color brick, Color mortar, float broken = 0) {
    Box(0, top, static_cast<float>(w_), bottom, mortar);
    const float bw = 40, bh = 20;
    int row = 0;
    // Only rows that fit are laid, with one pixel of tolerance. From 230 to 320 they start at 232,
    // 255, 278 and 301, and the last ends at 321, just within the limit.
    for (float y = top + 2; y + bh <= bottom + 1; y += bh + 3, ++row) {
      // Odd rows start half a brick further left, at -20, and Blend cuts off the part beyond the
      // border.
      float offset = (row % 2) * bw * 0.5f;
      for (float x = -offset; x < w_; x += bw + 3) {
        // A fixed pattern instead of random numbers, so a wall looks the same each time it is
        // painted. Adding 100 keeps the value positive for the row that starts at -20, and 43 is a
        // brick plus its gap. In row 0 at x = 0, k is 2 * 7 = 14, so the brick stays at broken =
        // 0.3 (4 is not below 3) and is missing at 0.7.
        int k = static_cast<int>((x + 100) / 43) * 7 + row * 13;
        if (broken > 0 && (k % 10) < broken * 10) continue;  // knocked out
        // Three tints, 0.85, 0.925 and 1, keep neighbouring bricks from merging into one surface.
        float shade = 0.85f + 0.15f * static_cast<float>(k % 3) / 2;
        Box(x, y, x + bw, y + bh, {brick.r * shade, brick.g * shade, brick.b * shade, 1});
      }
    }
  }
  // A small figure facing right: the hero with the bolt staff.
  void Hero(float x, float ground, float s, bool raised) {
    Color cape{0.85f, 0.22f, 0.20f, 1}, skin{0.98f, 0.82f, 0.64f, 1}, tunic{0.20f, 0.45f, 0.85f, 1};
    // The cape goes first so that the tunic covers its front edge.
    Triangle(x - 10 * s, ground - 44 * s, x + 4 * s, ground - 44 * s, x - 18 * s, ground - 6 * s, cape);
    Box(x - 9 * s, ground - 46 * s, x + 9 * s, ground - 14 * s, tunic);
    Box(x - 8 * s, ground - 14 * s, x - 2 * s, ground, {0.25f, 0.18f, 0.12f, 1});
    Box(x + 2 * s, ground - 14 * s, x + 8 * s, ground, {0.25f, 0.18f, 0.12f, 1});
    Disc(x, ground - 56 * s, 10 * s, skin);
    Ellipse(x - 2 * s, ground - 63 * s, 11 * s, 5 * s, {0.35f, 0.22f, 0.10f, 1});
    // Paint aims its bolts by this formula. In the Hero scene, x = 90, ground = 262 and s = 1.6
    // put the tip at about (116, 115), where the bolt starts; moving or scaling the hero means
    // moving the bolt too.
    float tipX = raised ? x + 16 * s : x + 26 * s, tipY = raised ? ground - 92 * s : ground - 64 * s;
    Line(x + 12 * s, ground - 20 * s, tipX, tipY, 3.5f * s, {0.62f, 0.42f, 0.20f, 1});
    Glow(tipX, tipY, 16 * s, {1.0f, 0.90f, 0.50f, 0.9f});
    Disc(tipX, tipY, 4.5f * s, {1.0f, 0.97f, 0.85f, 1});
  }
  // The five monsters, each its own shape.
  void Monster(int kind, float x, float ground, float s) {
    // Kinds 0 to 3 have their own shapes and any other number draws the elemental. The dragon and
    // the rhinoceros have their heads on the left, towards the hero in the battle scene.
    Color eye{1.0f, 0.95f, 0.40f, 1};
    switch (kind) {
      case 0: {  // dragon: long neck, wings
        Color body{0.80f, 0.18f, 0.16f, 1};
        // The wing comes before the body, which hides its root.
        Triangle(x - 6 * s, ground - 40 * s, x - 40 * s, ground - 70 * s, x - 20 * s, ground - 30 * s, {0.55f, 0.10f, 0.10f, 1});
        Ellipse(x, ground - 22 * s, 26 * s, 18 * s, body);
        Line(x - 10 * s, ground - 30 * s, x - 24 * s, ground - 58 * s, 12 * s, body);
        Ellipse(x - 28 * s, ground - 62 * s, 12 * s, 8 * s, body);
        Disc(x - 32 * s, ground - 64 * s, 2.6f * s, eye);
        break;
      }
      case 1: {  // stone golem: stacked blocks
        Color rock{0.55f, 0.55f, 0.60f, 1};
        Box(x - 22 * s, ground - 44 * s, x + 22 * s, ground - 10 * s, rock);
        Box(x - 14 * s, ground - 62 * s, x + 14 * s, ground - 44 * s, {0.62f, 0.62f, 0.68f, 1});
        Box(x - 32 * s, ground - 40 * s, x - 22 * s, ground - 14 * s, {0.48f, 0.48f, 0.54f, 1});
        Box(x + 22 * s, ground - 40 * s, x + 32 * s, ground - 14 * s, {0.48f, 0.48f, 0.54f, 1});
        Box(x - 18 * s, ground - 10 * s, x - 6 * s, ground, rock);
        Box(x + 6 * s, ground - 10 * s, x + 18 * s, ground, rock);
        Disc(x - 6 * s, ground - 54 * s, 2.6f * s, {0.4f, 0.9f, 1.0f, 1});
        Disc(x + 6 * s, ground - 54 * s, 2.6f * s, {0.4f, 0.9f, 1.0f, 1});
        break;
      }
      case 2: {  // rhinoceros: heavy body, horn
        Color hide{0.55f, 0.42f, 0.32f, 1};
        Ellipse(x, ground - 22 * s, 32 * s, 18 * s, hide);
        Ellipse(x - 30 * s, ground - 26 * s, 14 * s, 11 * s, hide);
        Triangle(x - 40 * s, ground - 30 * s, x - 34 * s, ground - 30 * s, x - 46 * s, ground - 50 * s, {0.95f, 0.92f, 0.84f, 1});
        // Each leg is 7 units wide and ends at the ground line.
        for (float lx : {-20.0f, -6.0f, 10.0f, 22.0f}) Box(x + lx * s, ground - 10 * s, x + (lx + 7) * s, ground, hide);
        Disc(x - 28 * s, ground - 30 * s, 2.4f * s, eye);
        break;
      }
      case 3: {  // alien: big head, antennae
        Color skin{0.40f, 0.82f, 0.38f, 1};
        Ellipse(x, ground - 14 * s, 12 * s, 14 * s, skin);
        Ellipse(x, ground - 44 * s, 20 * s, 16 * s, skin);
        Line(x - 8 * s, ground - 58 * s, x - 16 * s, ground - 74 * s, 2.5f * s, skin);
        Line(x + 8 * s, ground - 58 * s, x + 16 * s, ground - 74 * s, 2.5f * s, skin);
        Disc(x - 16 * s, ground - 74 * s, 4 * s, {0.9f, 0.3f, 0.9f, 1});
        Disc(x + 16 * s, ground - 74 * s, 4 * s, {0.9f, 0.3f, 0.9f, 1});
        Ellipse(x - 8 * s, ground - 44 * s, 5 * s, 7 * s, {0.05f, 0.05f, 0.08f, 1});
        Ellipse(x + 8 * s, ground - 44 * s, 5 * s, 7 * s, {0.05f, 0.05f, 0.08f, 1});
        break;
      }
      default: {  // elemental: a flame of living water and light
        Color core{0.35f, 0.75f, 1.0f, 1};
        // The glow lies behind the flame, so just its outer part shows as a halo.
        Glow(x, ground - 34 * s, 40 * s, {0.3f, 0.6f, 1.0f, 0.6f});
        Triangle(x - 20 * s, ground - 10 * s, x + 20 * s, ground - 10 * s, x, ground - 78 * s, core);
        Ellipse(x, ground - 22 * s, 20 * s, 16 * s, core);
        Disc(x - 6 * s, ground - 34 * s, 3 * s, {1, 1, 1, 1});
        Disc(x + 6 * s, ground - 34 * s, 3 * s, {1, 1, 1, 1});
        break;
      }
    }
  }
  void Bolt(float x0, float y0, float x1, float y1) {
    // The middle is lifted by 14 pixels, which gives the bolt its kink even when both ends are
    // level.
    float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f - 14;
    // The wide translucent pass must precede the narrow bright one, or it would tint the core.
    for (float w : {7.0f, 3.0f}) {
      Color c = w > 5 ? Color{1.0f, 0.85f, 0.35f, 0.6f} : Color{1.0f, 1.0f, 0.9f, 1};
      Line(x0, y0, mx, my, w, c);
      Line(mx, my, x1, y1, w, c);
    }
    Glow(x1, y1, 22, {1.0f, 0.9f, 0.5f, 0.9f});
  }
  void House(float x, float ground, Color wall, Color roof) {
    Box(x - 14, ground - 22, x + 14, ground, wall);
    Triangle(x - 19, ground - 21, x + 19, ground - 21, x, ground - 40, roof);
    Box(x - 4, ground - 12, x + 4, ground, {0.35f, 0.22f, 0.12f, 1});
  }
  void Tree(float x, float ground, float s) {
    Box(x - 2.5f * s, ground - 16 * s, x + 2.5f * s, ground, {0.40f, 0.26f, 0.14f, 1});
    Disc(x, ground - 24 * s, 12 * s, {0.18f, 0.55f, 0.26f, 1});
    Disc(x - 4 * s, ground - 28 * s, 6 * s, {0.30f, 0.68f, 0.34f, 1});
  }

 private:
  platform::Texture2D& t_;
  int w_, h_;
};

void Paint(StoryPicture picture, platform::Texture2D& tex) {
  // The texture must already hold its full pixel buffer, since this fills it without resizing.
  // Each scene then starts with an opaque Sky that covers it all.
  std::fill(tex.mutablePixels().begin(), tex.mutablePixels().end(), uint8_t{255});
  Canvas c(tex);
  switch (picture) {
    case StoryPicture::Peace:
      c.Sky({0.35f, 0.62f, 0.95f, 1}, {0.75f, 0.88f, 1.0f, 1}, {1.0f, 0.93f, 0.75f, 1});
      c.Glow(230, 90, 70, {1.0f, 0.95f, 0.6f, 0.8f});
      c.Disc(230, 90, 30, {1.0f, 0.92f, 0.45f, 1});
      c.Hills(200, 14, 0.02f, 0.5f, {0.45f, 0.72f, 0.38f, 1});
      c.Hills(235, 10, 0.03f, 2.0f, {0.32f, 0.60f, 0.30f, 1});
      c.House(70, 232, {0.95f, 0.90f, 0.80f, 1}, {0.80f, 0.30f, 0.22f, 1});
      c.House(112, 238, {0.95f, 0.86f, 0.70f, 1}, {0.30f, 0.45f, 0.80f, 1});
      c.House(250, 236, {0.92f, 0.88f, 0.78f, 1}, {0.85f, 0.55f, 0.20f, 1});
      // The remainder varies the ground line a little without random numbers: the four trees stand
      // at 243, 247, 242 and 247.
      for (float x : {30.0f, 160.0f, 200.0f, 295.0f}) c.Tree(x, 240 + std::fmod(x, 9.0f), 1.2f);
      c.Hills(275, 6, 0.05f, 1.0f, {0.40f, 0.66f, 0.90f, 1});  // the river
      c.Hills(292, 4, 0.04f, 0.0f, {0.26f, 0.52f, 0.26f, 1});
      break;
    case StoryPicture::Invasion:
      c.Sky({0.10f, 0.05f, 0.18f, 1}, {0.35f, 0.12f, 0.30f, 1}, {0.55f, 0.22f, 0.20f, 1});
      c.Hills(230, 10, 0.02f, 0.5f, {0.16f, 0.10f, 0.16f, 1});
      // Runs through all five kinds, 60 pixels apart, with every second one 10 pixels lower.
      for (int i = 0; i < 5; ++i) c.Monster(i, 40.0f + i * 60.0f, 200 + (i % 2) * 10.0f, 0.85f);
      c.Wall(230, 320, {0.58f, 0.30f, 0.26f, 1}, {0.18f, 0.10f, 0.10f, 1});
      break;
    case StoryPicture::Hero:
      c.Sky({0.12f, 0.18f, 0.38f, 1}, {0.40f, 0.36f, 0.58f, 1}, {0.95f, 0.62f, 0.42f, 1}, 0.7f);
      // Painted before the wall and the hills, so those hide the parts of the glow they cover.
      c.Glow(160, 250, 160, {1.0f, 0.6f, 0.3f, 0.35f});
      c.Wall(150, 215, {0.55f, 0.32f, 0.28f, 1}, {0.20f, 0.12f, 0.12f, 1}, 0.3f);
      c.Hills(250, 18, 0.015f, 3.5f, {0.22f, 0.30f, 0.26f, 1});
      c.Hero(90, 262, 1.6f, true);
      c.Bolt(116, 115, 230, 180);
      break;
    case StoryPicture::Battle:
      c.Sky({0.20f, 0.10f, 0.25f, 1}, {0.62f, 0.28f, 0.30f, 1}, {0.98f, 0.70f, 0.35f, 1}, 0.65f);
      c.Glow(160, 210, 70, {1.0f, 0.9f, 0.5f, 0.8f});
      c.Disc(160, 210, 26, {1.0f, 0.86f, 0.45f, 1});
      c.Hills(240, 8, 0.03f, 1.0f, {0.24f, 0.16f, 0.20f, 1});
      c.Hero(56, 286, 1.3f, false);
      for (int i = 0; i < 5; ++i) c.Monster(i, 130.0f + i * 42.0f, 268 + (i % 2) * 14.0f, 0.62f);
      // Starts at the tip of the lowered staff: 56 + 26 * 1.3 is about 90, and 286 - 64 * 1.3
      // about 203.
      c.Bolt(90, 204, 175, 240);
      break;
    case StoryPicture::Dawn:
      c.Sky({0.40f, 0.68f, 0.98f, 1}, {0.85f, 0.92f, 1.0f, 1}, {1.0f, 0.90f, 0.70f, 1});
      for (int i = 0; i < 6; ++i) {  // a rainbow
        Color band[] = {{0.95f, 0.3f, 0.3f, 0.55f}, {1.0f, 0.6f, 0.2f, 0.55f}, {1.0f, 0.9f, 0.3f, 0.55f},
                        {0.4f, 0.85f, 0.4f, 0.55f}, {0.35f, 0.6f, 1.0f, 0.55f}, {0.6f, 0.4f, 0.9f, 0.55f}};
        for (int a = 0; a <= 180; ++a) {
          float t = a * 3.14159265f / 180.0f;
          // Bands lie 6 pixels apart and the discs are 6.4 wide, so neighbouring bands just touch.
          // On the outer band one degree is about 2.6 pixels, close enough for the discs to form a
          // closed arc.
          float r = 150 - i * 6.0f;
          c.Disc(160 + r * std::cos(t), 250 - r * std::sin(t), 3.2f, band[i]);
        }
      }
      c.Glow(250, 70, 80, {1.0f, 0.95f, 0.6f, 0.9f});
      c.Disc(250, 70, 32, {1.0f, 0.93f, 0.5f, 1});
      // The tops lie between 218 and 242, above the rainbow's ends at y = 250, so the hills hide
      // where the arcs stop.
      c.Hills(230, 12, 0.025f, 0.3f, {0.42f, 0.74f, 0.38f, 1});
      // With a green mortar and most bricks knocked out, the gaps look overgrown.
      c.Wall(250, 320, {0.60f, 0.40f, 0.32f, 1}, {0.42f, 0.70f, 0.36f, 1}, 0.7f);
      c.Hero(160, 250, 1.5f, true);
      break;
  }
}

}  // namespace

// Nothing is cached here, unlike the skill icons, so a caller showing a page repeatedly should
// keep the pointer. `picture` is copied into the callback because painting may happen after the
// return.
std::shared_ptr<platform::Texture2D> PaintStoryPicture(StoryPicture picture) {
  // Painted when the page is first shown; a headless run never shows it.
  return platform::Texture2D::Painted(kStoryPictureSize, kStoryPictureSize,
                                      [picture](platform::Texture2D& tex) { Paint(picture, tex); });
}

}  // namespace volleyra_app
