/*
 * Splits an outline into convex Box2D polygons. AppendPolygonPieces copies the points, cleans
 * them, makes them counter-clockwise and then emits one piece, a fan or clipped ears, depending on
 * convexity and corner count. The order matters: the convexity and ear tests read a positive cross
 * product as a left turn, and EmitConvex rejects negative areas.
 */
#include "platform/physics/convex_pieces.h"

#include <algorithm>
#include <cmath>

namespace platform::physics_detail {
namespace {

// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives
// 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise corners; the modulo closes the outline.
float SignedArea(const Vector2* p, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}

// Drops repeated corners (closer than the weld distance) and corners on a straight run.
void Clean(std::vector<Vector2>& p) {
  const float weld2 = kWeldDistance * kWeldDistance;
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const Vector2& prev = p[(i + p.size() - 1) % p.size()];
      const Vector2& cur = p[i];
      const Vector2& next = p[(i + 1) % p.size()];
      const bool repeated = (cur - prev).sqrMagnitude() < weld2;
      // Cross divided by both edge lengths is the sine of the turn, so the straightness test does
      // not depend on size; the floor avoids dividing by zero.
      const float edge = std::max((cur - prev).magnitude() * (next - cur).magnitude(), 1e-12f);
      const bool straight = std::fabs(Cross(prev, cur, next)) / edge < 1e-4f;
      if (repeated || straight) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        // Erasing shifts the neighbours and invalidates the references, so the scan starts over.
        break;
      }
    }
  }
}

bool IsConvexCcw(const std::vector<Vector2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0.0f) return false;
  return true;
}

// A convex, counter-clockwise piece of at most b2_maxPolygonVertices corners.
bool EmitConvex(const Vector2* p, int n, std::vector<b2PolygonShape>& out) {
  // The upper bound also keeps the copy below inside v.
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  if (SignedArea(p, n) < kMinArea) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < n; ++i) v[i].Set(p[i].x, p[i].y);
  b2PolygonShape shape;
  shape.Set(v, n);
  if (shape.m_count < 3) return false;
  shape.m_radius = 0.0f;  // exact outline: touching means touching, no skin
  out.push_back(shape);
  return true;
}

// Points on an edge count as inside, so a corner touching the ear's border blocks it.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise outline into triangles.
int Triangulate(std::vector<Vector2>& p, std::vector<b2PolygonShape>& out) {
  int pieces = 0;
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    const size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      const Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex corner
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (PointInTriangle(p[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      const Vector2 tri[3] = {a, b, c};
      // An ear too small to emit still loses its corner, so clipping goes on without a piece for
      // it.
      if (EmitConvex(tri, 3, out)) ++pieces;
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple outline
  }
  if (p.size() == 3 && EmitConvex(p.data(), 3, out)) ++pieces;
  return pieces;
}

}  // namespace

bool MakeBox(float hx, float hy, Vector2 center, b2PolygonShape& out) {
  // Written as negated comparisons so that NaN fails too. The limit is 0.0025 per half extent, a
  // full side of 0.005.
  if (!(hx > 0.5f * kWeldDistance) || !(hy > 0.5f * kWeldDistance) || !std::isfinite(hx) || !std::isfinite(hy))
    return false;
  out.SetAsBox(hx, hy, b2Vec2(center.x, center.y), 0.0f);
  out.m_radius = 0.0f;
  return true;
}

int AppendPolygonPieces(const Vector2* points, int count, std::vector<b2PolygonShape>& out,
                        std::vector<Vector2>& scratch) {
  // points must not lie inside scratch, which is overwritten here.
  scratch.assign(points, points + count);
  for (const Vector2& v : scratch)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return 0;
  Clean(scratch);
  if (scratch.size() < 3) return 0;
  if (SignedArea(scratch.data(), static_cast<int>(scratch.size())) < 0.0f) std::reverse(scratch.begin(), scratch.end());

  if (IsConvexCcw(scratch)) {
    const int n = static_cast<int>(scratch.size());
    if (n <= b2_maxPolygonVertices) return EmitConvex(scratch.data(), n, out) ? 1 : 0;
    // Too many corners for one piece: a fan of triangles from the first corner.
    int pieces = 0;
    // n corners give n - 2 triangles, so 10 corners give up to 8 pieces.
    for (int i = 1; i + 1 < n; ++i) {
      const Vector2 tri[3] = {scratch[0], scratch[i], scratch[i + 1]};
      if (EmitConvex(tri, 3, out)) ++pieces;
    }
    return pieces;
  }
  return Triangulate(scratch, out);
}

}  // namespace platform::physics_detail
