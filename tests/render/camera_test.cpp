#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/render/screen.h"

using namespace platform;

namespace {

class CameraTest : public testsupport::EngineTest {
 protected:
  Camera* MakeCamera(bool ortho, Rect rect, Vector3 pos, Quaternion rot = Quaternion::identity()) {
    GameObject* go = Make("Camera");
    auto* c = go->AddComponent<Camera>();
    c->orthographic = ortho;
    c->rect = rect;
    go->transform()->SetPosition(pos);
    go->transform()->SetRotation(rot);
    return c;
  }
};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, OrthographicBoardViewportMapsWorldToPixels) {
  // The board's camera: the lower 60 % of the portrait screen, size 6 -> 12 units tall.
  Camera* c = MakeCamera(true, {0, 0, 1, 0.6f}, {1, 2, -10});
  c->orthographicSize = 6;
  Rect pr = c->pixelRect();
  EXPECT_FLOAT_EQ(pr.width, 720);
  EXPECT_FLOAT_EQ(pr.height, 768);
  EXPECT_NEAR(c->aspect(), 720.0f / 768.0f, 1e-6f);

  // The camera's centre is the middle of its viewport; z is the distance in front of the camera.
  ExpectNear(c->WorldToScreenPoint({1, 2, 0}), {360, 384, 10});
  // Top edge of the view: 6 units up.
  ExpectNear(c->WorldToScreenPoint({1, 8, 0}), {360, 768, 10});
  float halfW = 6 * c->aspect();
  ExpectNear(c->WorldToScreenPoint({1 + halfW, 2, 5}), {720, 384, 15});

  // And back: screen points at any depth land on the same x, y.
  for (Vector3 s : {Vector3{0, 0, 10}, Vector3{100, 700, 3}, Vector3{719, 10, 10}}) {
    Vector3 w = c->ScreenToWorldPoint(s);
    ExpectNear(c->WorldToScreenPoint(w), s);
  }
  Ray ray = c->ScreenPointToRay({360, 384, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  ExpectNear(ray.GetPoint(10 - c->nearClipPlane), {1, 2, 0});
}

TEST_F(CameraTest, PerspectiveBandConversionsRoundTrip) {
  // The battle camera: the top third, looking down a little and turned to the side.
  Camera* c = MakeCamera(false, {0, 2.0f / 3.0f, 1, 1.0f / 3.0f}, {0, 3, -8}, Quaternion::Euler(15, 20, 0));
  c->fieldOfView = 40;
  Rect pr = c->pixelRect();
  EXPECT_NEAR(pr.y, 1280 * 2.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(c->aspect(), 720 / (1280 / 3.0f), 1e-4f);

  // A point straight ahead projects to the centre of the band.
  Vector3 ahead = c->transform()->position() + c->transform()->forward() * 7.0f;
  ExpectNear(c->WorldToScreenPoint(ahead), {360, pr.y + pr.height / 2, 7});
  // The top of the view at distance d is d * tan(fov / 2) above the axis.
  Vector3 top = c->ViewportToWorldPoint({0.5f, 1, 7});
  float expected = 7 * std::tan(20 * Mathf::Deg2Rad);
  EXPECT_NEAR(Vector3::Distance(top, ahead), expected, 1e-3f);

  for (Vector3 s : {Vector3{10, 900, 4}, Vector3{700, 1270, 20}, Vector3{360, 1000, 0.5f}}) {
    ExpectNear(c->WorldToScreenPoint(c->ScreenToWorldPoint(s)), s, 2e-3f);
  }
  // The ray through a screen point passes through its world point at every depth.
  Ray ray = c->ScreenPointToRay({100, 1100, 0});
  Vector3 w = c->ScreenToWorldPoint({100, 1100, 12});
  Vector3 toW = (w - ray.origin).normalized();
  ExpectNear(toW, ray.direction, 1e-4f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera* a = MakeCamera(false, {0, 0, 1, 1}, {});
  Camera* b = MakeCamera(true, {0, 0, 1, 1}, {});
  EXPECT_EQ(Camera::main(), nullptr);
  b->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
  a->depth = 5;
  b->gameObject()->SetActive(true);
  b->depth = -1;
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], b);  // drawn first: lower depth
}

TEST_F(CameraTest, ViewportOutsideTheScreenIsClipped) {
  Camera* c = MakeCamera(true, {-0.5f, 0.5f, 1, 1}, {});
  Rect pr = c->pixelRect();
  EXPECT_FLOAT_EQ(pr.x, 0);
  EXPECT_FLOAT_EQ(pr.width, 360);
  EXPECT_FLOAT_EQ(pr.y, 640);
  EXPECT_FLOAT_EQ(pr.height, 640);
}

}  // namespace
