// Draws the game's icon: a dark tile with two rows of bricks, a dotted aim and a glowing ball.
// One list of shapes gives both the scalable SVG and the PNG of each theme size, so they cannot
// drift apart. Usage: volleyra_icon OUT.png SIZE | volleyra_icon OUT.svg
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Channels and alpha run from 0 to 1, and the colour is straight: not yet multiplied by its alpha.
struct Color {
  float r, g, b, a;
};

// In icon units: the tile is the square from (0, 0) to (1, 1), y downwards as in SVG.
struct Shape {
  // A disc leaves w and h at 0 and uses only radius, so code that needs a shape's extent has to
  // check kind first.
  enum Kind { Box, Disc } kind;
  float x, y, w, h, radius;  // a box's corner, size and rounding; a disc's centre is (x, y)
  Color top, bottom;          // a vertical gradient over the shape's own height
};

// Splits 0xRRGGBB into channels: 0xff7a3d gives r 255/255 = 1, g 122/255 = 0.478, b 61/255 =
// 0.239.
Color Hex(unsigned rgb, float alpha = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// The order of the list is the paint order, back to front, in both outputs: a shape pushed later
// covers the earlier ones.
std::vector<Shape> IconShapes() {
  std::vector<Shape> s;
  s.push_back({Shape::Box, 0.04f, 0.04f, 0.92f, 0.92f, 0.2f, Hex(0x26305a), Hex(0x0b0f1f)});
  const unsigned bricks[2][3] = {{0xff7a3d, 0xe8407a, 0x8c5cf0}, {0xffd23f, 0x2ec4b6, 0x5ad45a}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      const Color c = Hex(bricks[row][col]);
      const Color dark = {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, 1};
      // A step of 0.235 against a width of 0.205 leaves gaps of 0.03, and the rows have the same
      // gap (0.19 - 0.16). The last column ends at 0.16 + 0.47 + 0.205 = 0.835.
      s.push_back({Shape::Box, 0.16f + col * 0.235f, 0.16f + row * 0.19f, 0.205f, 0.16f, 0.04f, c, dark});
    }
  // The aim: dots from the launcher up to the ball.
  for (int i = 0; i < 4; ++i) {
    // t stops at 0.75, so the last dot sits at (0.6275, 0.6275), at the rim of the glow and short
    // of the ball.
    const float t = i / 4.0f;
    s.push_back({Shape::Disc, 0.5f + t * 0.17f, 0.83f - t * 0.27f, 0, 0, 0.026f, Hex(0xffffff, 0.75f), Hex(0xffffff, 0.75f)});
  }
  s.push_back({Shape::Disc, 0.7f, 0.54f, 0, 0, 0.11f, Hex(0xfff2b0, 0.28f), Hex(0xfff2b0, 0.28f)});  // glow
  s.push_back({Shape::Disc, 0.7f, 0.54f, 0, 0, 0.065f, Hex(0xffffff), Hex(0xffe27a)});
  // Pushed after the dots, so it hides most of the first one, at (0.5, 0.83).
  s.push_back({Shape::Disc, 0.5f, 0.86f, 0, 0, 0.05f, Hex(0x7ae8ff), Hex(0x2aa8d8)});  // the launcher
  return s;
}

bool Inside(const Shape& s, float px, float py) {
  if (s.kind == Shape::Disc) return (px - s.x) * (px - s.x) + (py - s.y) * (py - s.y) <= s.radius * s.radius;
  const float hx = s.w / 2, hy = s.h / 2;
  // dx and dy measure how far the point lies beyond the centre of the nearest corner's arc, and
  // are 0 along the straight sides. For the tile, the corner (0.04, 0.04) gives 0.2 and 0.2; 0.08
  // exceeds 0.2 squared = 0.04, so it is outside.
  const float dx = std::max(std::fabs(px - s.x - hx) - (hx - s.radius), 0.0f);
  const float dy = std::max(std::fabs(py - s.y - hy) - (hy - s.radius), 0.0f);
  return std::fabs(px - s.x - hx) <= hx && std::fabs(py - s.y - hy) <= hy && dx * dx + dy * dy <= s.radius * s.radius;
}

// Only py matters, since the gradient is vertical. It has to span the same box as the SVG
// gradient, which by default runs over the shape's own bounds.
Color At(const Shape& s, float py) {
  const float top = s.kind == Shape::Disc ? s.y - s.radius : s.y;
  const float height = s.kind == Shape::Disc ? 2 * s.radius : s.h;
  const float t = std::clamp((py - top) / height, 0.0f, 1.0f);
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(s.top.r, s.bottom.r), mix(s.top.g, s.bottom.g), mix(s.top.b, s.bottom.b), mix(s.top.a, s.bottom.a)};
}

bool WritePng(const std::string& path, int size) {
  const std::vector<Shape> shapes = IconShapes();
  constexpr int kSamples = 4;  // per axis: smooth edges even at 16 pixels
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Summing premultiplied values keeps empty samples from darkening the edges. With 8 of 16
      // samples on opaque white, r and a are both 8, so the pixel ends as full white at alpha 128.
      float r = 0, g = 0, b = 0, a = 0;  // premultiplied, summed over the samples
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel.
          const float px = (x + (sx + 0.5f) / kSamples) / size, py = (y + (sy + 0.5f) / kSamples) / size;
          float cr = 0, cg = 0, cb = 0, ca = 0;
          for (const Shape& s : shapes) {
            if (!Inside(s, px, py)) continue;
            const Color c = At(s, py);
            // Paints this shape over what lies beneath; cr is already premultiplied, so only c.r
            // is multiplied by its alpha.
            cr = c.r * c.a + cr * (1 - c.a);
            cg = c.g * c.a + cg * (1 - c.a);
            cb = c.b * c.a + cb * (1 - c.a);
            ca = c.a + ca * (1 - c.a);
          }
          r += cr, g += cg, b += cb, a += ca;
        }
      const float n = kSamples * kSamples;
      unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const float alpha = a / n;
      auto channel = [&](float v) {
        // PNG stores straight colour, so alpha is divided out again; a fully transparent pixel
        // skips the division by zero.
        return static_cast<unsigned char>(std::lround(alpha > 0 ? std::clamp(v / n / alpha, 0.0f, 1.0f) * 255 : 0));
      };
      p[0] = channel(r), p[1] = channel(g), p[2] = channel(b);
      p[3] = static_cast<unsigned char>(std::lround(alpha * 255));
    }
  return stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

bool WriteSvg(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  auto rgb = [](const Color& c) {
    // Exactly "#", six digits and the terminator, which holds as long as channels stay within 0 to
    // 1.
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return std::string(out);
  };
  // The one-unit viewBox lets the shapes' icon units be written unscaled.
  std::fprintf(f, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 1 1\">\n");
  const std::vector<Shape> shapes = IconShapes();
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Shape& s = shapes[i];
    // Each shape gets its own gradient, tied to its fill by the list index.
    std::fprintf(f, "  <linearGradient id=\"g%zu\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                    "<stop offset=\"0\" stop-color=\"%s\" stop-opacity=\"%.3f\"/>"
                    "<stop offset=\"1\" stop-color=\"%s\" stop-opacity=\"%.3f\"/></linearGradient>\n",
                 i, rgb(s.top).c_str(), s.top.a, rgb(s.bottom).c_str(), s.bottom.a);
    if (s.kind == Shape::Disc)
      std::fprintf(f, "  <circle cx=\"%.4f\" cy=\"%.4f\" r=\"%.4f\" fill=\"url(#g%zu)\"/>\n", s.x, s.y, s.radius, i);
    else
      std::fprintf(f, "  <rect x=\"%.4f\" y=\"%.4f\" width=\"%.4f\" height=\"%.4f\" rx=\"%.4f\" fill=\"url(#g%zu)\"/>\n",
                   s.x, s.y, s.w, s.h, s.radius, i);
  }
  std::fprintf(f, "</svg>\n");
  // Buffered text may reach the disk only on closing, so a failure there counts as a failed write.
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "";
  // Case matters, and a bare ".svg" with no name before it is taken as a PNG path.
  const bool svg = out.size() > 4 && out.compare(out.size() - 4, 4, ".svg") == 0;
  // Text that is not a number becomes 0, which the range check below refuses.
  const int size = argc > 2 ? std::atoi(argv[2]) : 0;
  if (argc != (svg ? 2 : 3) || (!svg && (size < 8 || size > 1024))) {
    std::fprintf(stderr, "usage: volleyra_icon OUT.png SIZE | volleyra_icon OUT.svg\n");
    return 2;
  }
  if (!(svg ? WriteSvg(out) : WritePng(out, size))) {
    std::fprintf(stderr, "volleyra_icon: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
