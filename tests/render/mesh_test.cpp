/*
 * Checks generated mesh geometry, then the components that draw it. The plain tests build
 * primitives and compare counts, sizes, normals and winding with expected values. The fixture
 * tests work on engine objects: they follow a material from a template through its copies, compare
 * world bounds with the transform, and watch a deferred mesh being filled on demand.
 */
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"
#include "platform/render/mesh_renderer.h"

using namespace platform;

namespace {

// One row of expected values per primitive; size is the full extent along each axis, and a z of 0
// marks a flat shape.
struct Shape {
  PrimitiveType type;
  const char* name;
  // The sphere, for example, must have 24 * 12 * 2 = 576 triangles.
  size_t triangles;  // with 24 segments (the sphere: 24 around, 12 rings)
  Vector3 size;
};

TEST(Mesh, PrimitivesAreClosedUnitShapesWithOutwardNormals) {
  const Shape shapes[] = {
      {PrimitiveType::Cube, "cube", 12, {1, 1, 1}},
      {PrimitiveType::Quad, "quad", 2, {1, 1, 0}},
      {PrimitiveType::Disc, "disc", 24, {1, 1, 0}},
      {PrimitiveType::Sphere, "sphere", 24 * 12 * 2, {1, 1, 1}},
      {PrimitiveType::Cylinder, "cylinder", 24 * 4, {1, 1, 1}},
      {PrimitiveType::Cone, "cone", 24 * 2, {1, 1, 1}},
      {PrimitiveType::TriangularPrism, "prism", 8, {1, std::sqrt(3.0f) / 2, 1}},
      {PrimitiveType::RightTrianglePrism, "right prism", 8, {1, 1, 1}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    auto m = Mesh::Create(s.type, 24);
    ASSERT_EQ(m->triangles.size() % 3, 0u);
    EXPECT_EQ(m->triangles.size() / 3, s.triangles);
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    EXPECT_EQ(m->closed, s.size.z > 0) << "solids are closed, flat shapes are not";
    // This has to stop the test on failure, because the winding check below uses these indices to
    // read the vertices.
    for (uint32_t i : m->triangles) ASSERT_LT(i, m->vertices.size());
    for (const Vector3& n : m->normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    Vector3 size = m->bounds().size();
    EXPECT_NEAR(size.x, s.size.x, 1e-3f);
    EXPECT_NEAR(size.y, s.size.y, 1e-3f);
    EXPECT_NEAR(size.z, s.size.z, 1e-3f);
    // Winding agrees with the stored normals, and solids have them pointing away from the inside.
    Vector3 centre = m->bounds().center;
    // The inside point must lie clear of every face. This prism's box centre falls on its sloping
    // face, so the centroid of the triangle is used: corners at -0.5, -0.5 and 0.5 average to -1/6
    // on both x and y.
    if (s.type == PrimitiveType::RightTrianglePrism) centre = {-1.0f / 6, -1.0f / 6, 0};
    if (s.type == PrimitiveType::TriangularPrism) centre = {0, 0, 0};
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
      Vector3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]], c = m->vertices[m->triangles[t + 2]];
      // The direction of this cross product comes from the index order alone; swapping two indices
      // would flip it.
      Vector3 face = Vector3::Cross(b - a, c - a);
      // A triangle with no area has no direction to compare.
      if (face.magnitude() < 1e-7f) continue;
      // The sum is left unnormalised, since only the signs of the dot products matter.
      Vector3 n = m->normals[m->triangles[t]] + m->normals[m->triangles[t + 1]] + m->normals[m->triangles[t + 2]];
      EXPECT_GT(Vector3::Dot(face, n), 0) << "triangle " << t / 3 << " " << a.x << "," << a.y << "," << a.z;
      if (size.z > 0) {
        // The small negative tolerance leaves room for rounding.
        EXPECT_GE(Vector3::Dot(n, (a + b + c) / 3.0f - centre), -1e-4f) << "triangle " << t / 3;
      }
    }
  }
}

// Flat shapes point towards -z, so a camera on the negative side looking along +z sees their
// front.
TEST(Mesh, FlatShapesFaceTheCamera) {
  for (PrimitiveType t : {PrimitiveType::Quad, PrimitiveType::Disc}) {
    auto m = Mesh::Create(t);
    for (const Vector3& n : m->normals) EXPECT_NEAR(n.z, -1.0f, 1e-6f);
  }
}

TEST(Mesh, SharedPrimitivesAndSubMeshes) {
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
  auto m = Mesh::Create(PrimitiveType::Cube);
  EXPECT_EQ(m->subMeshCount(), 1);
  // A cube has 12 triangles of 3 indices each, all in one submesh while no list is set.
  EXPECT_EQ(m->GetSubMesh(0).indexCount, 36u);
  // Each pair is a start and a count, so the 36 indices split into 0 to 17 and 18 to 35.
  m->subMeshes = {{0, 18}, {18, 18}};
  uint32_t rev = m->revision();
  m->MarkChanged();
  EXPECT_GT(m->revision(), rev);
  EXPECT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->GetSubMesh(5).indexStart, 18u);  // past the end: the last one
}

class RendererComponentsTest : public testsupport::EngineTest {};

// Follows one material through a template and its copies. The order of calls matters: material()
// gives a renderer its own copy, while sharedMaterial() only looks at the one in use.
TEST_F(RendererComponentsTest, OwnMaterialIsCopiedOnFirstUseSharedOneIsShared) {
  auto shared = Material::Create(ShaderKind::Lit, Color::red());
  GameObject* tpl = CreatePrimitiveTemplate(PrimitiveType::Cube, "Brick", shared);
  GameObject* a = Instantiate(*tpl);
  GameObject* b = Instantiate(*tpl);
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  EXPECT_EQ(ra->sharedMaterial(), shared);

  MaterialPtr own = ra->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(ra->material(), own);  // copied once only
  own->SetColor("_BaseColor", Color::green());
  own->SetColor("_EmissionColor", Color::blue());
  own->EnableKeyword("_EMISSION");
  EXPECT_EQ(shared->color(), Color::red());
  EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(rb->sharedMaterial()->GetColor("_BaseColor"), Color::red());
  // The emission colour counts only while the keyword is on; turning it off gives zero although
  // the colour is still set.
  EXPECT_EQ(own->effectiveEmission(), Color::blue());
  own->DisableKeyword("_EMISSION");
  EXPECT_EQ(own->effectiveEmission(), (Color{0, 0, 0, 0}));

  // Changing the shared material changes every user that has not taken its own copy.
  rb->sharedMaterial()->SetColor("_BaseColor", Color::yellow());
  // The second brick never asked for its own material, so the change made through it reaches the
  // template, while the first brick keeps its green.
  EXPECT_EQ(tpl->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::yellow());
  EXPECT_EQ(ra->material()->color(), Color::green());

  // A copy of an object with its own material shares it until it asks for its own.
  GameObject* c = Instantiate(*a);
  auto* rc = c->GetComponent<MeshRenderer>();
  EXPECT_EQ(rc->sharedMaterial(), own);
  EXPECT_NE(rc->material(), own);

  // Second material slot (a body with two materials).
  rc->SetSharedMaterials({shared, Material::Create(ShaderKind::Lit, Color::white())});
  // A change made through materialAt shows in that slot, and slot 0 still holds the shared
  // material.
  rc->materialAt(1)->SetColor("_EmissionColor", Color::red());
  EXPECT_EQ(rc->sharedMaterials()[1]->GetColor("_EmissionColor"), Color::red());
  EXPECT_EQ(rc->sharedMaterials()[0], shared);
}

TEST_F(RendererComponentsTest, WorldBoundsFollowTheTransform) {
  GameObject* go = CreatePrimitive(PrimitiveType::Cube);
  go->transform()->SetPosition({2, 3, 0});
  go->transform()->SetLocalScale({2, 1, 1});
  go->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
  // The scale makes the cube 2 long on x and the quarter turn lays that length along y, so the
  // half sizes become 0.5 on x and 1 on y.
  Bounds b = go->GetComponent<MeshRenderer>()->bounds();
  EXPECT_NEAR(b.center.x, 2, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
}

}  // namespace

namespace {

// Counts the calls of the fill function to show when the mesh is made. Reading its fields directly
// does not trigger the fill, so the triangles look empty until the renderer asks.
TEST_F(RendererComponentsTest, ADeferredMeshIsMadeOnceWhenItsRendererFirstAsksForIt) {
  int fills = 0;
  auto mesh = Mesh::Deferred([&] {
    ++fills;
    auto m = std::make_shared<Mesh>();
    m->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
    m->triangles = {0, 1, 2};
    return m;
  });
  // Taken before the fill, to compare with the id afterwards.
  const uint32_t uid = mesh->uid();
  GameObject* g = Make("Part");
  g->AddComponent<MeshFilter>(mesh);
  auto* r = g->AddComponent<MeshRenderer>();
  EXPECT_FALSE(mesh->realized());
  EXPECT_TRUE(mesh->triangles.empty());
  Step();  // frames alone (a headless run) make nothing
  EXPECT_EQ(fills, 0);
  // The height of 4 comes from the vertices, which run from y = 0 to y = 4, so it can only be
  // right once the mesh has been filled.
  EXPECT_EQ(r->bounds().size().y, 4.0f);  // the renderer's first look makes it, bounds and all
  EXPECT_EQ(r->mesh()->triangles.size(), 3u);
  EXPECT_EQ(fills, 1);
  EXPECT_TRUE(mesh->realized());
  EXPECT_EQ(mesh->uid(), uid);  // the same mesh to the renderer's cache
}

}  // namespace
