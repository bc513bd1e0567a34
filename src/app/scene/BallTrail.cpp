#include "app/scene/BallTrail.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace volleyra_app {

using platform::Color;
using platform::Mesh;
using platform::Vector3;

namespace {

// Whatever the strip holds is seen anywhere on the board: no pass over its vertices for bounds.
void MarkStripChanged(Mesh& m) { m.MarkChanged(platform::Bounds{Vector3::zero(), Vector3::one() * 1e4f}); }

void ClearStrip(Mesh& m) {
  if (m.vertices.empty()) return;
  m.vertices.clear();
  m.normals.clear();
  m.colors.clear();
  m.triangles.clear();
  MarkStripChanged(m);
}

// Behind the ball and the bricks, so the depth test drops what they cover before it is blended.
constexpr float kDepth = 0.02f;

// Segments the strip may hold in a frame: a few dozen balls keep their whole trail; in a volley of
// hundreds, where the streaks would pile on each other, each gets a shorter one.
constexpr int kSegmentBudget = 256;

// The shared strip is emptied by the first trail that runs in a frame: trails of balls that
// stopped simply write nothing. `ribbons` counts the trails written in the frame before.
struct StripFrame {
  const Mesh* mesh = nullptr;
  int64_t frame = -1;
  int ribbons = 0, lastRibbons = 0;
};
StripFrame& Strip() {
  static StripFrame s;
  return s;
}

Mesh* StripForThisFrame(platform::MeshFilter* filter) {
  if (!filter || !filter->mesh) return nullptr;
  Mesh& m = *filter->mesh;
  StripFrame& s = Strip();
  const int64_t frame = platform::Time::frameCount();
  if (s.mesh != &m || s.frame != frame) {
    s.lastRibbons = s.mesh == &m ? s.ribbons : 0;
    s.mesh = &m;
    s.frame = frame;
    s.ribbons = 0;
    ClearStrip(m);
  }
  return &m;
}

}  // namespace

void BallTrail::OnEnable() { filled_ = 0; }

void BallTrail::OnDisable() {
  // A ball taken off the board takes its ribbon with it; the others write theirs again next frame.
  filled_ = 0;
  if (platform::MeshFilter* f = strip.get(); f && f->mesh) ClearStrip(*f->mesh);
}

void BallTrail::LateUpdate() {
  Mesh* mesh = StripForThisFrame(strip.get());
  Corvane::Volleyra::Ball* b = ball.get();
  if (!b || !b->IsMoving || b->Speed() <= 0) {
    filled_ = 0;
    return;
  }
  head_ = (head_ + 1) % kHistory;
  history_[head_] = transform()->position();
  if (filled_ < kHistory) ++filled_;
  if (!mesh || length <= 0) return;
  StripFrame& frame = Strip();
  ++frame.ribbons;
  const int segments = std::clamp(kSegmentBudget / std::max(1, frame.lastRibbons), 1, length);
  std::array<Vector3, kMaxSegments + 1> points;
  int count = 0;
  for (int k = 0; k <= segments && k * kSpacing < filled_; ++k)
    points[count++] = history_[(head_ - k * kSpacing + kHistory) % kHistory];
  AppendRibbon(*mesh, points.data(), count);
}

void BallTrail::AppendRibbon(Mesh& mesh, const Vector3* points, int count) const {
  if (count < 2) return;
  const float reach = (points[0] - points[count - 1]).magnitude();
  if (reach < width * 0.25f) return;  // hardly moved: nothing to streak
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (int k = 0; k < count; ++k) {
    // Across the path: the perpendicular of the direction through this point's neighbours.
    const Vector3 a = points[k > 0 ? k - 1 : 0], c = points[k + 1 < count ? k + 1 : count - 1];
    Vector3 along{a.x - c.x, a.y - c.y, 0};
    const float len = std::sqrt(along.x * along.x + along.y * along.y);
    const Vector3 side = len > 1e-5f ? Vector3{-along.y / len, along.x / len, 0} : Vector3{0, 1, 0};
    const float t = static_cast<float>(k) / static_cast<float>(count - 1);
    const float half = 0.5f * width * (1.0f - 0.85f * t);
    const Vector3 p{points[k].x, points[k].y, points[k].z + kDepth};
    mesh.vertices.push_back(p + side * half);
    mesh.vertices.push_back(p - side * half);
    const Color tone{color.r, color.g, color.b, alpha * (1.0f - t)};
    mesh.colors.push_back(tone);
    mesh.colors.push_back(tone);
    mesh.normals.push_back({0, 0, -1});
    mesh.normals.push_back({0, 0, -1});
  }
  for (int k = 0; k + 1 < count; ++k) {
    const uint32_t i = first + 2 * static_cast<uint32_t>(k);
    mesh.triangles.insert(mesh.triangles.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
  }
  MarkStripChanged(mesh);
}

}  // namespace volleyra_app
