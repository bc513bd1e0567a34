/*
 * Records shapes, images and text as triangles for a later draw pass. A drawing call first asks
 * BatchFor for a batch that suits its texture, font and the current clip, then Quad appends six
 * vertices and grows the last batch, so BatchFor has to run before Quad. Batches cover consecutive
 * vertex ranges in call order. Clip changes affect only what is recorded after them.
 */
#include "platform/render/draw2d.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Batches hold raw texture pointers that keep_ keeps alive, so both are emptied together. Clips
// left pushed are dropped too.
void Draw2D::Clear() {
  vertices_.clear();
  batches_.clear();
  clipStack_.clear();
  keep_.clear();
}

// Only the last batch may be extended, which preserves call order. A null texture or a font of -1
// fits any batch, so a box, an image of A and normal text share one; an image of B then starts
// another. The returned reference is valid until the next batch is added.
Draw2D::Batch& Draw2D::BatchFor(const Texture2D* tex, int font) {
  bool clipped = !clipStack_.empty();
  Rect clip = clipped ? clipStack_.back() : Rect{};
  if (!batches_.empty()) {
    Batch& b = batches_.back();
    bool texOk = !tex || !b.texture || b.texture == tex;
    bool fontOk = font < 0 || b.font < 0 || b.font == font;
    bool clipOk = b.clipped == clipped && (!clipped || b.clip == clip);
    if (texOk && fontOk && clipOk) {
      // Claims a slot that was still open; vertices already in the batch carry their own mode.
      if (tex) b.texture = tex;
      if (font >= 0) b.font = font;
      return b;
    }
  }
  Batch nb;
  nb.texture = tex;
  nb.font = font;
  nb.clipped = clipped;
  nb.clip = clip;
  nb.first = static_cast<uint32_t>(vertices_.size());
  batches_.push_back(nb);
  return batches_.back();
}

// Corners must run around the outline, since p0-p2 is the shared diagonal.
void Draw2D::Quad(const Vertex& proto, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, Vector2 uv0, Vector2 uv1,
                  Vector2 uv2, Vector2 uv3, Vector2 l0, Vector2 l1, Vector2 l2, Vector2 l3) {
  auto put = [&](Vector2 p, Vector2 uv, Vector2 l) {
    Vertex v = proto;
    v.x = p.x;
    v.y = p.y;
    v.u = uv.x;
    v.v = uv.y;
    v.lx = l.x;
    v.ly = l.y;
    vertices_.push_back(v);
  };
  // Two triangles: 0-1-2, 0-2-3.
  put(p0, uv0, l0);
  put(p1, uv1, l1);
  put(p2, uv2, l2);
  put(p0, uv0, l0);
  put(p2, uv2, l2);
  put(p3, uv3, l3);
  batches_.back().count += 6;
}

static Draw2D::Vertex Proto(Color c, float mode) {
  Draw2D::Vertex v{};
  v.r = c.r;
  v.g = c.g;
  v.b = c.b;
  v.a = c.a;
  v.mode = mode;
  return v;
}

void Draw2D::RoundedRect(Rect r, float radius, Color fill, float borderWidth, Color border) {
  if (r.width <= 0 || r.height <= 0) return;
  if (fill.a <= 0 && (borderWidth <= 0 || border.a <= 0)) return;
  BatchFor(nullptr, -1);
  if (radius <= 0 && (borderWidth <= 0 || border.a <= 0)) {
    // A plain box needs no distance to its edge: a flat fill, the cheapest pixels there are (veils
    // and backdrops cover the whole screen).
    Vertex v = Proto(fill, 3);
    Vector2 a{r.x, r.y}, b{r.xMax(), r.yMax()};
    Quad(v, a, {b.x, a.y}, b, {a.x, b.y}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {}, {}, {}, {});
    return;
  }
  Vertex v = Proto(fill, 0);
  // One pixel of margin so the anti-aliased edge is not cut by the quad.
  const float m = 1.0f;
  // A 100 x 40 box with radius 30 gives half sizes 50 and 20, so the radius is clamped to 20. The
  // margin makes the quad 102 x 42, with local offsets reaching 51 and 21, just past the edge.
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  v.hw = hw;
  v.hh = hh;
  v.radius = std::clamp(radius, 0.0f, std::min(hw, hh));
  v.border = std::max(0.0f, borderWidth);
  v.r2 = border.r;
  v.g2 = border.g;
  v.b2 = border.b;
  v.a2 = border.a;
  Vector2 c = r.center();
  Vector2 a{c.x - hw - m, c.y - hh - m}, b{c.x + hw + m, c.y + hh + m};
  Quad(v, a, {b.x, a.y}, b, {a.x, b.y}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, a - c, Vector2{b.x, a.y} - c, b - c,
       Vector2{a.x, b.y} - c);
}

void Draw2D::Image(Rect r, const std::shared_ptr<Texture2D>& texture, Color tint, Rect uv) {
  ImageRotated(r.center(), r.size(), 0.0f, texture, tint, uv);
}

void Draw2D::ImageRotated(Vector2 center, Vector2 size, float degrees, const std::shared_ptr<Texture2D>& texture,
                          Color tint, Rect uv) {
  const std::shared_ptr<Texture2D>& tex = texture ? texture : Texture2D::White();
  // Only the newest entry is compared, so drawing A, B, A stores three references.
  if (keep_.empty() || keep_.back() != tex) keep_.push_back(tex);
  BatchFor(tex.get(), -1);
  Vertex v = Proto(tint, 1);
  float a = degrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
  // Turns an offset from the centre counter-clockwise, y being up.
  auto corner = [&](float x, float y) {
    return Vector2{center.x + x * cs - y * sn, center.y + x * sn + y * cs};
  };
  float hw = size.x * 0.5f, hh = size.y * 0.5f;
  // Texture rows are stored top first; v = 1 is the top of the picture.
  Quad(v, corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh), {uv.x, 1 - uv.y},
       {uv.x + uv.width, 1 - uv.y}, {uv.x + uv.width, 1 - (uv.y + uv.height)}, {uv.x, 1 - (uv.y + uv.height)}, {}, {},
       {}, {});
}

void Draw2D::Text(std::string_view utf8, Rect r, float size, Color color, float alignX, float alignY, FontStyle style,
                  float outlineWidth, Color outline) {
  if (utf8.empty() || size <= 0) return;
  Font& font = Font::Get(style);
  float w = 0, h = 0;
  font.Layout(utf8, size, alignX, glyphScratch_, &w, &h);
  // Returning before BatchFor avoids leaving an empty batch.
  if (glyphScratch_.empty()) return;
  BatchFor(nullptr, static_cast<int>(&font == &Font::Get(FontStyle::Bold) ? 1 : 0));
  Vertex v = Proto(color, 2);
  // Outline width in distance-field units: px at this size -> texels at the bake size.
  float texelsPerPx = Font::kBakeSize / size;
  // At size 24 a 2 px outline spans 4 texels, giving 4 * 0.5 / 6 = 0.33; 3 px would give 0.5 and
  // is capped at 0.45.
  v.border = std::min(0.45f, outlineWidth * texelsPerPx * (0.5f / Font::kSdfPadding));
  v.r2 = outline.r;
  v.g2 = outline.g;
  v.b2 = outline.b;
  v.a2 = outline.a;
  // Layout units are px with y down from the block's top.
  float left = r.x + (r.width - w) * alignX;
  // With r.height 40, h 20 and alignY 0.5, top is r.y + 30, so the block fills 10 to 30.
  float top = r.y + r.height - (r.height - h) * (1.0f - alignY);
  for (const GlyphQuad& g : glyphScratch_) {
    // Layout y grows downwards, so y1 is the lower edge and is paired with v1.
    Vector2 p0{left + g.x0, top - g.y1}, p1{left + g.x1, top - g.y1}, p2{left + g.x1, top - g.y0},
        p3{left + g.x0, top - g.y0};
    Quad(v, p0, p1, p2, p3, {g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}, {}, {}, {}, {});
  }
}

// Clips 0..100 and 80..130 leave 80..100. Disjoint ones give zero size, not a negative one, and
// are still pushed so that each PopClip matches its push.
void Draw2D::PushClip(Rect r) {
  if (!clipStack_.empty()) {
    const Rect& c = clipStack_.back();
    float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clipStack_.push_back(r);
}

void Draw2D::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

}  // namespace platform
