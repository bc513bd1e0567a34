#pragma once
// Immediate 2D drawing for the UI, in canvas pixels (the logical screen: 720 x 1280 by default,
// origin bottom-left, y up). Calls are recorded (no GL) and drawn by the Renderer after every camera,
// in call order. Clip rectangles nest: each PushClip intersects with the current one.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"

namespace platform {

class Draw2D {
 public:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float lx, ly;                   // offset from the shape's centre, canvas px
    float hw, hh, radius, border;   // shape half size, corner radius, border / outline width
    float r2, g2, b2, a2;           // border or outline colour
    float mode;                     // 0 shape, 1 image, 2 text, 3 flat fill
  };
  struct Batch {
    const Texture2D* texture = nullptr;  // images
    int font = -1;                       // text: FontStyle as int
    bool clipped = false;
    Rect clip;
    uint32_t first = 0, count = 0;       // vertices
  };

  // A filled rectangle with rounded corners (radius in px, clamped to half the shorter side) and an
  // optional border drawn inside the edge.
  void RoundedRect(Rect r, float radius, Color fill, float borderWidth = 0, Color border = Color::clear());
  void FillRect(Rect r, Color fill) { RoundedRect(r, 0, fill); }
  // A picture stretched over `r`, tinted; `uv` selects part of it (0..1, v up).
  void Image(Rect r, const std::shared_ptr<Texture2D>& texture, Color tint = Color::white(), Rect uv = {0, 0, 1, 1});
  // The same, turned by `degrees` (counter-clockwise) around its centre.
  void ImageRotated(Vector2 center, Vector2 size, float degrees, const std::shared_ptr<Texture2D>& texture,
                    Color tint = Color::white(), Rect uv = {0, 0, 1, 1});
  // Text laid out in `r`: alignX 0 left .. 1 right, alignY 0 bottom .. 1 top; lines split at '\n'.
  // Outline width is in px.
  void Text(std::string_view utf8, Rect r, float size, Color color, float alignX = 0.0f, float alignY = 1.0f,
            FontStyle style = FontStyle::Normal, float outlineWidth = 0.0f, Color outline = Color::clear());
  // Width of a text line at a size: the same measure the layout uses.
  static float MeasureText(std::string_view utf8, float size, FontStyle style = FontStyle::Normal) {
    return Font::Get(style).MeasureWidth(utf8, size);
  }

  void PushClip(Rect r);
  void PopClip();

  void Clear();
  bool empty() const { return vertices_.empty(); }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // Textures referenced this frame, kept alive until the frame is drawn.
  const std::vector<std::shared_ptr<Texture2D>>& textures() const { return keep_; }

 private:
  Batch& BatchFor(const Texture2D* tex, int font);
  void Quad(const Vertex& proto, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, Vector2 uv0, Vector2 uv1,
            Vector2 uv2, Vector2 uv3, Vector2 l0, Vector2 l1, Vector2 l2, Vector2 l3);

  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Rect> clipStack_;
  std::vector<std::shared_ptr<Texture2D>> keep_;
  std::vector<GlyphQuad> glyphScratch_;
};

}  // namespace platform
