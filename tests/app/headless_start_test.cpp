// A headless start spends nothing on what only a player would see: the battle's merged meshes are
// made when first drawn, and drawing one makes it whole.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "game_scene.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace {

class HeadlessStartTest : public testsupport::EngineTest {};

TEST_F(HeadlessStartTest, BattleMeshesWaitForTheirFirstDraw) {
  volleyra_app::Options o;
  o.headless = true;
  std::string error;
  auto game = volleyra_app::GameScene::Build(engine(), o, error);
  ASSERT_TRUE(game) << error;
  for (int i = 0; i < 10; ++i) Step();
  std::vector<platform::MeshRenderer*> waiting;
  for (const auto& object : scene().objects())
    if (auto* f = object->GetComponent<platform::MeshFilter>(); f && f->mesh && !f->mesh->realized())
      waiting.push_back(object->GetComponent<platform::MeshRenderer>());
  // The hero and the battle set (rocks, trees) stand in the live scene from the start.
  ASSERT_GT(waiting.size(), 5u);
  for (platform::MeshRenderer* r : waiting) {
    ASSERT_TRUE(r);
    const platform::Mesh* m = r->mesh();
    EXPECT_GT(m->triangles.size(), 0u) << r->gameObject()->name();
    EXPECT_EQ(m->vertices.size(), m->normals.size());
    EXPECT_GT(m->bounds().extents.magnitude(), 0.0f);
  }
}

}  // namespace
