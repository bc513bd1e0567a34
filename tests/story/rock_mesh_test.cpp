// The golem's and the sets' rounded rocks: lumpy but closed, shaded outwards, toned per vertex, and
// one shape per seed.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "story/art/ArtKit.h"

using namespace platform;

namespace {

TEST(RockMeshTest, LumpyClosedAndShadedOutwards) {
  const float lump = 0.3f;
  MeshPtr rock = storyart::RockMesh(7, lump);
  ASSERT_FALSE(rock->vertices.empty());
  ASSERT_EQ(rock->colors.size(), rock->vertices.size());
  ASSERT_EQ(rock->normals.size(), rock->vertices.size());
  float lo = 1, hi = 0, dark = 2, light = 0;
  std::map<std::tuple<int, int, int>, Vector3> normalAt;
  for (size_t i = 0; i < rock->vertices.size(); ++i) {
    const Vector3 p = rock->vertices[i], n = rock->normals[i];
    lo = std::min(lo, p.magnitude());
    hi = std::max(hi, p.magnitude());
    EXPECT_GT(Vector3::Dot(n, p), 0.0f) << "normal " << i << " points inwards";
    // Where the sphere repeats a vertex (seam, poles) both copies sit and shade alike: no crack.
    auto key = std::make_tuple(static_cast<int>(p.x * 1e3f), static_cast<int>(p.y * 1e3f), static_cast<int>(p.z * 1e3f));
    auto [it, fresh] = normalAt.emplace(key, n);
    if (!fresh) {
      EXPECT_GT(Vector3::Dot(it->second, n), 0.999f) << "seam at vertex " << i;
    }
    dark = std::min(dark, rock->colors[i].r);
    light = std::max(light, rock->colors[i].r);
  }
  EXPECT_GE(lo, 0.5f * (1 - lump) - 1e-4f);
  EXPECT_LE(hi, 0.5f * (1 + lump) + 1e-4f);
  EXPECT_GT(hi - lo, 0.05f) << "a rock, not a ball";
  EXPECT_GT(light - dark, 0.15f) << "hollows and bulges are toned apart";
}

TEST(RockMeshTest, EachSeedIsItsOwnShapeAndTintsCarryIntoMergedMeshes) {
  MeshPtr a = storyart::RockMesh(1), b = storyart::RockMesh(2);
  ASSERT_EQ(a->vertices.size(), b->vertices.size());
  float diff = 0;
  for (size_t i = 0; i < a->vertices.size(); ++i) diff += (a->vertices[i] - b->vertices[i]).magnitude();
  EXPECT_GT(diff / a->vertices.size(), 0.01f);

  storyart::MeshBuilder heap;
  heap.Add(a, {}, Vector3::one(), {}, 0, Color{0.5f, 1, 1, 1});
  heap.Add(PrimitiveType::Cube, {2, 0, 0}, Vector3::one(), {}, 0);
  MeshPtr merged = heap.Build();
  ASSERT_EQ(merged->colors.size(), merged->vertices.size());
  EXPECT_EQ(merged->subMeshCount(), 1) << "no glowing pieces, one batch";
  EXPECT_FLOAT_EQ(merged->colors[0].r, a->colors[0].r * 0.5f);
  EXPECT_FLOAT_EQ(merged->colors[0].g, a->colors[0].g);
  EXPECT_EQ(merged->colors.back(), Color::white()) << "an uncoloured primitive keeps the material's colour";
}

// Merged solids stay solids wound outwards, a mirrored piece (a left wing scaled -1) included, so
// the renderer may skip their far faces; one flat piece makes the whole mesh two-sided.
TEST(RockMeshTest, MergedSolidsStayClosedAndWoundOutwards) {
  storyart::MeshBuilder solid;
  solid.Add(PrimitiveType::Cube, {-2, 0, 0}, {-1, 1, 1});
  solid.Add(PrimitiveType::RightTrianglePrism, {2, 0, 0}, {-2, 1, 0.5f}, {90, 0, 0});
  solid.Add(PrimitiveType::Sphere, {0, 2, 0}, {1, 1, 1});
  MeshPtr m = solid.Build();
  EXPECT_TRUE(m->closed);
  for (size_t t = 0; t < m->triangles.size(); t += 3) {
    Vector3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]], c = m->vertices[m->triangles[t + 2]];
    Vector3 face = Vector3::Cross(b - a, c - a);
    if (face.magnitude() < 1e-7f) continue;
    Vector3 n = m->normals[m->triangles[t]] + m->normals[m->triangles[t + 1]] + m->normals[m->triangles[t + 2]];
    EXPECT_GT(Vector3::Dot(face, n), 0) << "triangle " << t / 3 << " wound inwards";
  }

  storyart::MeshBuilder open;
  open.Add(PrimitiveType::Cube, {}, Vector3::one());
  open.Add(PrimitiveType::Quad, {0, 1, 0}, Vector3::one());
  EXPECT_FALSE(open.Build()->closed);
}

}  // namespace
