/*
 * Generates the unit primitives as vertex, normal, texture-coordinate and index arrays, and keeps
 * a mesh's id, revision and bounds in step with its data. Create picks a builder that appends
 * through Builder; solids then get a pass that settles their winding, while flat shapes write
 * theirs out by hand. Primitive keeps one such mesh per kind for sharing. A deferred mesh holds
 * just a closure until Realize moves the built arrays in under the old id.
 */
#include "platform/render/mesh.h"

#include <array>
#include <atomic>
#include <cmath>

namespace platform {
namespace {

uint32_t NextMeshId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

// Builders append flat faces so hard edges keep crisp shading.
struct Builder {
  Mesh& m;
  // The three arrays grow together, so the returned index is good in each of them.
  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 t) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(t);
    return static_cast<uint32_t>(m.vertices.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { m.triangles.insert(m.triangles.end(), {a, b, c}); }
  // Quad a-b-c-d in order around its face.
  void Face(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    uint32_t i = Vertex(a, n, {0, 0});
    Vertex(b, n, {1, 0});
    Vertex(c, n, {1, 1});
    Vertex(d, n, {0, 1});
    Tri(i, i + 1, i + 2);
    Tri(i, i + 2, i + 3);
  }
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ta, Vector2 tb, Vector2 tc) {
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    uint32_t i = Vertex(a, n, ta);
    Vertex(b, n, tb);
    Vertex(c, n, tc);
    Tri(i, i + 1, i + 2);
  }
  // A prism from a convex 2D outline listed counter-clockwise seen from -z; depth 1 along z.
  void Prism(const std::vector<Vector2>& outline) {
    const float zf = -0.5f, zb = 0.5f;
    size_t n = outline.size();
    auto uvOf = [](Vector2 p) { return Vector2{p.x + 0.5f, p.y + 0.5f}; };
    // Front cap (facing -z), then back cap.
    for (size_t i = 1; i + 1 < n; ++i) {
      Vector3 a{outline[0].x, outline[0].y, zf}, b{outline[i].x, outline[i].y, zf},
          c{outline[i + 1].x, outline[i + 1].y, zf};
      Triangle(a, c, b, uvOf(outline[0]), uvOf(outline[i + 1]), uvOf(outline[i]));
      Vector3 a2{a.x, a.y, zb}, b2{b.x, b.y, zb}, c2{c.x, c.y, zb};
      Triangle(a2, b2, c2, uvOf(outline[0]), uvOf(outline[i]), uvOf(outline[i + 1]));
    }
    for (size_t i = 0; i < n; ++i) {
      Vector2 p = outline[i], q = outline[(i + 1) % n];
      Face({p.x, p.y, zf}, {q.x, q.y, zf}, {q.x, q.y, zb}, {p.x, p.y, zb});
    }
  }
};

// Builders give every flat face its own vertices; this turns each triangle to face away from the
// solid's centre and sets its vertices' normals to match, so winding and normals always agree.
void FaceOutward(Mesh& m, Vector3 centre) {
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
    Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    Vector3 centroid = (m.vertices[a] + m.vertices[b] + m.vertices[c]) / 3.0f - centre;
    // The sign test needs a convex solid with `centre` inside. The cube's front face starts with a
    // cross product of (0, 0, 1) while its centroid lies at z = -0.5: the dot product is negative,
    // so two indices swap and the normal becomes (0, 0, -1).
    if (Vector3::Dot(face, centroid) < 0) {
      std::swap(m.triangles[t + 1], m.triangles[t + 2]);
      face = -face;
    }
    Vector3 n = face.normalized();
    // This overwrites, so a vertex shared by two differently facing triangles would keep just the
    // last one's normal.
    for (uint32_t i : {a, b, c}) m.normals[i] = n;
  }
}
void FixNormalsOutward(Mesh& m) { FaceOutward(m, {}); }

// Turns each triangle to face the way its vertex normals point, so closed shapes are wound outward.
void WindLikeNormals(Mesh& m) {
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
    Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // The normals are taken as right and just the index order changes, which preserves smooth
    // shading across neighbouring triangles.
    if (Vector3::Dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(m.triangles[t + 1], m.triangles[t + 2]);
  }
}

void BuildCube(Mesh& m) {
  Builder b{m};
  const float h = 0.5f;
  b.Face({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});  // front (-z)
  b.Face({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h});      // back
  b.Face({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h});  // left
  b.Face({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h});      // right
  b.Face({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});      // top
  b.Face({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h});  // bottom
  FixNormalsOutward(m);
}

void BuildQuad(Mesh& m) {
  Builder b{m};
  Vector3 n{0, 0, -1};
  uint32_t i = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
  b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
  b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
  b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
  // No winding pass follows here, so the order itself must be right: edges (1, 1, 0) x (1, 0, 0)
  // give (0, 0, -1), the same way as n.
  b.Tri(i, i + 2, i + 1);
  b.Tri(i, i + 3, i + 2);
}

void BuildDisc(Mesh& m, int seg) {
  Builder b{m};
  Vector3 n{0, 0, -1};
  uint32_t c = b.Vertex({0, 0, 0}, n, {0.5f, 0.5f});
  for (int i = 0; i <= seg; ++i) {
    float a = Mathf::PI * 2.0f * i / seg;
    b.Vertex({0.5f * std::cos(a), 0.5f * std::sin(a), 0}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i < seg; ++i) b.Tri(c, c + 2 + i, c + 1 + i);
}

void BuildSphere(Mesh& m, int seg) {
  Builder b{m};
  int rings = std::max(4, seg / 2);
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / rings;
    float phi = Mathf::PI * v;
    // Each ring ends on a copy of its first point with u = 1; sharing one vertex would run the
    // texture backwards across the last column.
    for (int s = 0; s <= seg; ++s) {
      float u = static_cast<float>(s) / seg;
      float th = Mathf::PI * 2.0f * u;
      Vector3 n{std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th)};
      b.Vertex(n * 0.5f, n, {u, v});
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < seg; ++s) {
      // Indices count from 0, so the mesh must be empty on entry. With 20 segments a ring holds 21
      // vertices, and c lies 21 after a, one ring up.
      uint32_t a = r * (seg + 1) + s, c = a + seg + 1;
      b.Tri(a, c, a + 1);
      b.Tri(a + 1, c, c + 1);
    }
  }
  WindLikeNormals(m);
}

void BuildCylinder(Mesh& m, int seg, bool cone) {
  Builder b{m};
  const float h = 0.5f, r = 0.5f;
  for (int s = 0; s < seg; ++s) {
    float a0 = Mathf::PI * 2.0f * s / seg, a1 = Mathf::PI * 2.0f * (s + 1) / seg;
    Vector3 p0{r * std::cos(a0), -h, r * std::sin(a0)}, p1{r * std::cos(a1), -h, r * std::sin(a1)};
    // The cone's side moves in by r over a height of 2h, so its normal leans up by r / 2h: (1,
    // 0.5, 0) at angle 0, before normalizing.
    float slope = cone ? r / (2 * h) : 0.0f;
    Vector3 n0 = Vector3{std::cos(a0), slope, std::sin(a0)}.normalized();
    Vector3 n1 = Vector3{std::cos(a1), slope, std::sin(a1)}.normalized();
    float u0 = static_cast<float>(s) / seg, u1 = static_cast<float>(s + 1) / seg;
    if (cone) {
      Vector3 tip{0, h, 0};
      Vector3 nt = ((n0 + n1) * 0.5f).normalized();
      uint32_t i = b.Vertex(p0, n0, {u0, 0});
      b.Vertex(p1, n1, {u1, 0});
      b.Vertex(tip, nt, {(u0 + u1) * 0.5f, 1});
      b.Tri(i, i + 2, i + 1);
    } else {
      Vector3 q0{p0.x, h, p0.z}, q1{p1.x, h, p1.z};
      uint32_t i = b.Vertex(p0, n0, {u0, 0});
      b.Vertex(p1, n1, {u1, 0});
      b.Vertex(q1, n1, {u1, 1});
      b.Vertex(q0, n0, {u0, 1});
      b.Tri(i, i + 2, i + 1);
      b.Tri(i, i + 3, i + 2);
      b.Triangle({0, h, 0}, q1, q0, {0.5f, 0.5f}, {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)},
                 {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
    }
    // Triangle takes a cap's normal from the corner order, and WindLikeNormals then follows that
    // normal. So p0 before p1 points this cap down, while q1 before q0 points the top one up.
    b.Triangle({0, -h, 0}, p0, p1, {0.5f, 0.5f}, {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)},
               {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
  }
  WindLikeNormals(m);
}

}  // namespace

Mesh::Mesh() : uid_(NextMeshId()) {}

std::shared_ptr<Mesh> Mesh::Deferred(std::function<std::shared_ptr<Mesh>()> make) {
  auto mesh = std::make_shared<Mesh>();
  mesh->make_ = std::move(make);
  return mesh;
}

void Mesh::Realize() {
  if (!make_) return;
  // Taking the closure out first makes it run once: realized() is already true during the call,
  // and a null result leaves the mesh empty with no second try.
  auto make = std::move(make_);
  make_ = nullptr;
  // The move below takes the arrays out of the made mesh, so `make` must hand over one nobody else
  // uses, not a shared one from Primitive.
  std::shared_ptr<Mesh> made = make();
  if (!made) return;
  // Every array of the made mesh, under this mesh's own identity (the renderer caches by it).
  const uint32_t uid = uid_, revision = revision_;
  *this = std::move(*made);
  make_ = nullptr;
  uid_ = uid;
  revision_ = revision;
  MarkChanged();
}

void Mesh::MarkChanged() {
  ++revision_;
  RecalculateBounds();
}

void Mesh::MarkChanged(const Bounds& bounds) {
  ++revision_;
  bounds_ = bounds;
}

Mesh::SubMesh Mesh::GetSubMesh(int i) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(triangles.size())};
  // An index out of range picks the nearest sub-mesh: of three, -1 gives the first and 7 the last.
  return subMeshes[std::min<size_t>(static_cast<size_t>(std::max(i, 0)), subMeshes.size() - 1)];
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // Left unnormalized so larger triangles weigh more: the length is twice the area, so areas 2
    // and 0.5 add vectors of length 4 and 1.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) n = n.normalized();
  ++revision_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box: x from 2 to 6 gives centre 4 and
  // half size 2.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const auto& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::shared_ptr<Mesh> Mesh::Create(PrimitiveType type, int segments) {
  auto m = std::make_shared<Mesh>();
  int seg = std::max(3, segments);
  switch (type) {
    case PrimitiveType::Cube: BuildCube(*m); break;
    case PrimitiveType::Quad: BuildQuad(*m); break;
    case PrimitiveType::Disc: BuildDisc(*m, seg); break;
    case PrimitiveType::Sphere: BuildSphere(*m, seg); break;
    case PrimitiveType::Cylinder: BuildCylinder(*m, seg, false); break;
    case PrimitiveType::Cone: BuildCylinder(*m, seg, true); break;
    case PrimitiveType::TriangularPrism: {
      const float hgt = std::sqrt(3.0f) * 0.5f;
      // The corner heights, about -0.289, -0.289 and 0.577, add up to zero, so the centroid is the
      // origin, as FixNormalsOutward needs.
      Builder{*m}.Prism({{-0.5f, -hgt / 3}, {0.5f, -hgt / 3}, {0.0f, hgt * 2 / 3}});
      FixNormalsOutward(*m);
      break;
    }
    case PrimitiveType::RightTrianglePrism: {
      // The sloping side passes through the origin, so measured from there its dot product would
      // be zero and could not tell inside from outside.
      Builder{*m}.Prism({{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}});
      // The solid's centre is its centroid, not the origin.
      FaceOutward(*m, {-1.0f / 6.0f, -1.0f / 6.0f, 0});
      break;
    }
  }
  m->closed = type != PrimitiveType::Quad && type != PrimitiveType::Disc;
  m->RecalculateBounds();
  return m;
}

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
  // One slot per PrimitiveType value, indexed without a check: a new kind needs a larger array.
  static std::array<std::shared_ptr<Mesh>, 8> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = Create(type, type == PrimitiveType::Sphere ? 20 : 24);
  return slot;
}

}  // namespace platform
