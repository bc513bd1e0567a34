// Ray casts: normals, corners, masks, switched-off colliders, rays that start inside, triggers.
#include <cmath>

#include "engine_fixture.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider2d.h"

using namespace platform;

namespace {

class RaycastTest : public testsupport::EngineTest {
 protected:
  GameObject* Box(const char* name, Vector2 at, Vector2 size = {1, 1}, int layer = 0) {
    GameObject* go = Make(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(Vector3(at.x, at.y, 0));
    go->AddComponent<BoxCollider2D>(size);
    return go;
  }
  // A right triangle with its right angle at the lower left: the long side faces up and right.
  GameObject* Triangle(const char* name, Vector2 at) {
    GameObject* go = Make(name);
    go->transform()->SetPosition(Vector3(at.x, at.y, 0));
    go->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}});
    return go;
  }
  PhysicsWorld& world() { return engine().Service<PhysicsWorld>(); }
  void Sync() { world().SyncPoses(); }
};

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(RaycastTest, BoxFacesReportTheirOutwardNormalsAndDistances) {
  GameObject* box = Box("box", {0, 0});
  struct Case {
    Vector2 origin, dir, normal;
    float distance;
  } cases[] = {
      {{-3, 0.2f}, {1, 0}, {-1, 0}, 2.5f},
      {{3, -0.2f}, {-1, 0}, {1, 0}, 2.5f},
      {{0.1f, 2}, {0, -1}, {0, 1}, 1.5f},
      {{0, -4}, {0, 1}, {0, -1}, 3.5f},
      {{-2, -1.8f}, {1, 1}, {-1, 0}, std::sqrt(2.0f) * 1.5f},  // slanted, meets the left face near the corner
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, 10.0f);
    ASSERT_TRUE(hit) << c.origin.x << "," << c.origin.y;
    EXPECT_EQ(hit.collider->gameObject(), box);
    ExpectNear(hit.normal, c.normal);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.fraction, c.distance / 10.0f, 1e-5f);
    ExpectNear(hit.point, c.origin + c.dir.normalized() * c.distance);
  }
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, 2.4f)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {-1, 0}, 10.0f)) << "pointing away";
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {0, 0}, 10.0f)) << "no direction";
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, 1e-30f)) << "no length";
  // A broken transform leaves the collider where it was instead of poisoning the world.
  box->transform()->SetPosition(Vector3(NAN, 0, 0));
  Sync();
  EXPECT_TRUE(Physics2D::Raycast({-3, 0.2f}, {1, 0}, 10.0f));
}

TEST_F(RaycastTest, TriangleLongSideGivesTheDiagonalNormal) {
  Triangle("tri", {0, 0});
  RaycastHit2D hit = Physics2D::Raycast({2, 2}, {-1, -1}, 10.0f);
  ASSERT_TRUE(hit);
  const float s = std::sqrt(0.5f);
  ExpectNear(hit.normal, {s, s});
  ExpectNear(hit.point, {0, 0});
  // Its legs are plain axis faces.
  ExpectNear(Physics2D::Raycast({-2, 0}, {1, 0}, 10.0f).normal, {-1, 0});
  ExpectNear(Physics2D::Raycast({-0.2f, -2}, {0, 1}, 10.0f).normal, {0, -1});
  // Beyond the long side there is nothing, though the bounding box is there.
  EXPECT_FALSE(Physics2D::Raycast({0.3f, 2}, {0, -1}, 2.1f));
}

TEST_F(RaycastTest, GrazedCornerIsHitAtTheCornerAndAMissByAHairIsAMiss) {
  Box("box", {0, 0});
  // Aimed exactly at the top left corner from up-left.
  RaycastHit2D hit = Physics2D::Raycast({-1.5f, 1.5f}, {1, -1}, 5.0f);
  ASSERT_TRUE(hit);
  ExpectNear(hit.point, {-0.5f, 0.5f});
  const bool axisNormal = (std::fabs(hit.normal.x + 1) < 1e-4f && std::fabs(hit.normal.y) < 1e-4f) ||
                          (std::fabs(hit.normal.y - 1) < 1e-4f && std::fabs(hit.normal.x) < 1e-4f);
  EXPECT_TRUE(axisNormal) << hit.normal.x << "," << hit.normal.y;
  // Sliding along the top face's line, just above it: no hit.
  EXPECT_FALSE(Physics2D::Raycast({-2, 0.5001f}, {1, 0}, 5.0f));
}

TEST_F(RaycastTest, ClosestHitWinsAndTheMaskChoosesLayers) {
  Box("near", {2, 0}, {1, 1}, 8);
  Box("far", {4, 0}, {1, 1}, 9);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider->gameObject()->name(), "near");
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMaskOfLayers({9})).collider->gameObject()->name(), "far");
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMaskOfLayers({3})));
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject()->name(), "near");
  EXPECT_EQ(all[1].collider->gameObject()->name(), "far");
  // An object moved to another layer is found under its new layer from the next sync on.
  scene().Find("far")->SetLayer(3);
  Sync();
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMaskOfLayers({3})).collider->gameObject()->name(), "far");
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMaskOfLayers({9})));
  // The default mask skips the ignore-raycast layer.
  Box("hidden", {-2, 0}, {1, 1}, kIgnoreRaycastLayer);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {-1, 0}, 10, LayerMask::Everything()));
}

TEST_F(RaycastTest, SwitchedOffCollidersAreIgnoredAtOnce) {
  GameObject* a = Box("a", {2, 0});
  GameObject* b = Box("b", {4, 0});
  a->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider->gameObject(), b);
  b->SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
  a->GetComponent<BoxCollider2D>()->SetEnabled(true);
  b->SetActive(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider->gameObject(), a);
  DestroyImmediate(a);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider->gameObject(), b);
}

TEST_F(RaycastTest, RayStartingInsideBouncesInwardRaysAndFreesOutwardOnes) {
  GameObject* brick = Box("brick", {0, 0});
  Box("wall", {0, 3}, {5, 1});
  // Sunk 0.1 into the top face, heading down and right: hit at once, top face normal.
  RaycastHit2D in = Physics2D::Raycast({0.1f, 0.4f}, {1, -1}, 1.0f);
  ASSERT_TRUE(in);
  EXPECT_EQ(in.collider->gameObject(), brick);
  EXPECT_EQ(in.distance, 0.0f);
  ExpectNear(in.normal, {0, 1});
  ExpectNear(in.point, {0.1f, 0.4f});
  // After bouncing (now heading up) the same spot lets the ray out, to the wall above.
  RaycastHit2D out = Physics2D::Raycast({0.1f, 0.4f}, {1, 1}, 5.0f);
  ASSERT_TRUE(out);
  EXPECT_EQ(out.collider->gameObject()->name(), "wall");
  // Exactly on the face, heading in: a hit at distance 0, never a pass-through.
  RaycastHit2D onFace = Physics2D::Raycast({0.2f, 0.5f}, {0, -1}, 0.3f);
  ASSERT_TRUE(onFace);
  EXPECT_EQ(onFace.distance, 0.0f);
  ExpectNear(onFace.normal, {0, 1});
  // Exactly on the face, heading away: free.
  EXPECT_EQ(Physics2D::Raycast({0.2f, 0.5f}, {0, 1}, 5.0f).collider->gameObject()->name(), "wall");
  // Inside a circle too.
  GameObject* ball = Make("ball");
  ball->transform()->SetPosition(Vector3(10, 0, 0));
  ball->AddComponent<CircleCollider2D>(1.0f);
  RaycastHit2D c = Physics2D::Raycast({10.9f, 0}, {-1, 0}, 1.0f);
  ASSERT_TRUE(c);
  ExpectNear(c.normal, {1, 0});
  EXPECT_FALSE(Physics2D::Raycast({10.9f, 0}, {1, 0}, 1.0f));
}

TEST_F(RaycastTest, TriggersAreHitFromOutsideButNotFromInside) {
  GameObject* pickup = Box("pickup", {1, 0}, {1, 1});
  pickup->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  Box("brick", {3, 0});
  EXPECT_EQ(Physics2D::Raycast({-1, 0}, {1, 0}, 10).collider->gameObject(), pickup);
  // A ball already inside the pickup sees the brick behind it.
  EXPECT_EQ(Physics2D::Raycast({1, 0}, {1, 0}, 10).collider->gameObject()->name(), "brick");
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Raycast({-1, 0}, {1, 0}, 10).collider->gameObject()->name(), "brick");
}

TEST_F(RaycastTest, CollidersFollowPositionRotationAndWorldScale) {
  GameObject* parent = Make("parent");
  parent->transform()->SetLocalScale(Vector3(2, 2, 1));
  GameObject* child = Make("child", parent->transform());
  child->transform()->SetLocalPosition(Vector3(1, 0, 0));  // world x = 2
  auto* box = child->AddComponent<BoxCollider2D>(Vector2(1, 0.5f));  // world 2 x 1
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}, 20).distance, 6.0f, 1e-4f);
  EXPECT_NEAR(Physics2D::Raycast({2, 5}, {0, -1}, 20).distance, 4.5f, 1e-4f);

  // Turned 90 degrees: the long side now runs along y. Poses follow at the next sync.
  child->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  Sync();
  EXPECT_NEAR(Physics2D::Raycast({2, 5}, {0, -1}, 20).distance, 4.0f, 1e-4f);
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}, 20).distance, 6.5f, 1e-4f);

  // Moving and resizing at run time.
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  Sync();
  EXPECT_NEAR(Physics2D::Raycast({5, 0}, {1, 0}, 20).distance, 6.5f, 1e-4f);
  box->SetSize(Vector2(1, 1));  // takes effect at once
  EXPECT_NEAR(Physics2D::Raycast({5, 0}, {1, 0}, 20).distance, 6.0f, 1e-4f);
  box->SetOffset(Vector2(0, 1));  // local y, turned to world -x, doubled
  EXPECT_NEAR(Physics2D::Raycast({5, 0}, {1, 0}, 20).distance, 4.0f, 1e-4f);

  // Shrunk to nothing: touches nothing; grown back: there again.
  parent->transform()->SetLocalScale(Vector3(0, 0, 1));
  Sync();
  EXPECT_FALSE(Physics2D::Raycast({5, 0}, {1, 0}, 20));
  parent->transform()->SetLocalScale(Vector3(2, 2, 1));
  Sync();
  EXPECT_TRUE(Physics2D::Raycast({5, 0}, {1, 0}, 20));
}

// Every collider on an object follows it, and so does one deep in a branch whose root moves again
// and again, with poses read in between (the sync skips what did not move, so a missed move would
// leave a collider behind).
TEST_F(RaycastTest, EveryColliderFollowsMovesUpItsChainBetweenSyncs) {
  GameObject* root = Make("root");
  GameObject* arm = Make("arm", root->transform());
  GameObject* hand = Make("hand", arm->transform());
  hand->AddComponent<BoxCollider2D>(Vector2(1, 1));
  hand->AddComponent<CircleCollider2D>(0.25f, Vector2(0, 3));
  for (float x : {0.0f, 10.0f, 20.0f}) {
    root->transform()->SetPosition(Vector3(x, 0, 0));
    (void)hand->transform()->position();  // someone reads the pose between moves
    Sync();
    EXPECT_NEAR(Physics2D::Raycast({x - 5, 0}, {1, 0}, 20).distance, 4.5f, 1e-4f) << "box at x=" << x;
    EXPECT_NEAR(Physics2D::Raycast({x - 5, 3}, {1, 0}, 20).distance, 4.75f, 1e-4f) << "circle at x=" << x;
    arm->transform()->SetLocalPosition(Vector3(0, 0, 0));  // a write of the same value moves nothing
  }
}

TEST_F(RaycastTest, ConcaveOutlinesAreSplitAndStillHitAsOneCollider) {
  GameObject* go = Make("ell");
  // An L: the notch at the upper right is empty.
  go->AddComponent<PolygonCollider2D>(
      std::vector<Vector2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_FALSE(Physics2D::Raycast({1.5f, 5}, {0, -1}, 3.9f)) << "the notch is empty down to y = 1";
  RaycastHit2D hit = Physics2D::Raycast({1.5f, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  EXPECT_EQ(Physics2D::RaycastAll({-1, 0.5f}, {1, 0}, 10).size(), 1u);

  // Outlines with no area (a line, repeated points) touch nothing rather than misbehave.
  GameObject* flat = Make("flat");
  flat->transform()->SetPosition(Vector3(10, 0, 0));
  auto* poly = flat->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{-1, 0}, {0, 0}, {1, 0}});
  EXPECT_FALSE(Physics2D::Raycast({10, 5}, {0, -1}, 10));
  poly->SetPoints({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  EXPECT_FALSE(Physics2D::Raycast({10, 5}, {0, -1}, 10));
  poly->SetPoints({{-1, -1}, {1, -1}, {0, 1}});
  EXPECT_TRUE(Physics2D::Raycast({10, 5}, {0, -1}, 10));
}

}  // namespace

namespace {

// Casts one ray from the origin to the right every physics step and remembers what it saw.
class Looker : public platform::ComponentOf<Looker> {
 public:
  float seen = -1;
  void FixedUpdate() override {
    platform::RaycastHit2D hit = platform::Physics2D::Raycast({0, 0}, {1, 0}, 100);
    seen = hit ? hit.distance : -1;
  }
};

TEST_F(RaycastTest, RaysInFixedUpdateSeeWhatMovedSinceTheLastStep) {
  GameObject* brick = Box("brick", {5, 0});
  auto* looker = Make("looker")->AddComponent<Looker>();
  engine().Frame(0.02f);
  EXPECT_NEAR(looker->seen, 4.5f, 1e-4f);
  brick->transform()->SetPosition(Vector3(3, 0, 0));  // as a tween would, between steps
  engine().Frame(0.02f);
  EXPECT_NEAR(looker->seen, 2.5f, 1e-4f);
  brick->SetActive(false);
  engine().Frame(0.02f);
  EXPECT_EQ(looker->seen, -1.0f);
}

}  // namespace
