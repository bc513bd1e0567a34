#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "engine_fixture.h"
#include "platform/core/event.h"
#include "platform/device/random.h"
#include "platform/tween/transform_tweens.h"

using namespace platform;

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so times add up without drift

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Same orientation: the rotations map the axes to the same directions.
void ExpectSameRotation(Quaternion a, Quaternion b) {
  ExpectNear(a * Vector3::forward(), b * Vector3::forward(), 1e-3f);
  ExpectNear(a * Vector3::up(), b * Vector3::up(), 1e-3f);
}

class TweenTest : public testsupport::EngineTest {
 protected:
  Transform* MakeAt(Vector3 p) {
    Transform* t = Make("t")->transform();
    t->SetPosition(p);
    return t;
  }
};

TEST_F(TweenTest, MoveWaitsForItsDelayThenEasesToTheExactEndAndCompletesOnce) {
  Transform* t = MakeAt({0, 0, 0});
  int completions = 0;
  Tween tw =
      DOMove(t, {8, 4, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Step(2, kDt);  // 0.5 s: the delay is just over
  ExpectNear(t->position(), {0, 0, 0});
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_EQ(tw.Elapsed(), 0.0f);
  Step(2, kDt);  // half way
  ExpectNear(t->position(), {4, 2, 0});
  Step(2, kDt);
  EXPECT_EQ(t->position(), (Vector3{8, 4, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(tw.IsComplete());
  Step(4, kDt);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, EasesShapeTheMiddleAndEveryOneEndsOnTheTarget) {
  struct Case {
    Ease ease;
    float half;  // progress at half time
  } cases[] = {
      {Ease::Linear, 0.5f},      {Ease::Unset, 0.75f},    {Ease::OutQuad, 0.75f},
      {Ease::OutExpo, 0.96875f}, {Ease::InOutSine, 0.5f}, {Ease::OutBack, 1.0876975f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    Transform* t = MakeAt({0, 0, 0});
    Tween tw = DOLocalMoveX(t, 10.0f, 1.0f);
    if (c.ease != Ease::OutQuad) tw.SetEase(c.ease);  // OutQuad is what no SetEase gives
    Step(2, kDt);
    EXPECT_NEAR(t->localPosition().x, 10.0f * c.half, 1e-3f);
    Step(2, kDt);
    EXPECT_EQ(t->localPosition().x, 10.0f);  // exact, even for curves that stop short of 1
  }
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesWithoutCompleting) {
  Transform* t = MakeAt({0, 0, 0});
  GameObject* go = t->gameObject();
  bool completed = false;
  Tween tw = DOScale(t, 0.0f, 1.0f).OnComplete([&] { completed = true; });
  Step(1, kDt);
  Destroy(go);
  Step(8, kDt);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
  tw.Kill(true);  // harmless on a dead tween
  EXPECT_FALSE(completed);

  // The same holds for a generic tween bound to an object with SetTarget.
  GameObject* owner = Make("owner");
  float value = 0;
  completed = false;
  Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
      .SetTarget(owner)
      .OnComplete([&] { completed = true; });
  Step(1, kDt);
  DestroyImmediate(owner);
  Step(8, kDt);
  EXPECT_FALSE(completed);
  EXPECT_LT(value, 1.0f);
}

TEST_F(TweenTest, TheLaterTweenOfTheSameValueWinsEachFrame) {
  Transform* t = MakeAt({0, 0, 0});
  DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
  DOMoveX(t, -10.0f, 2.0f).SetEase(Ease::Linear);
  DOMoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear);  // another axis is left alone by both
  // Each starts from the value it finds when it starts: the second from the 2.5 the first has just
  // written in the same step. From then on the second overwrites the first every frame.
  Step(2, kDt);
  EXPECT_NEAR(t->position().x, 2.5f - 12.5f * 0.25f, 1e-4f);
  EXPECT_NEAR(t->position().y, 2.0f, 1e-4f);
  Step(2, kDt);  // the first has finished at 10, but the second wrote after it
  EXPECT_NEAR(t->position().x, 2.5f - 12.5f * 0.5f, 1e-4f);
  Step(4, kDt);
  EXPECT_EQ(t->position().x, -10.0f);
}

TEST_F(TweenTest, RotateModes) {
  const Quaternion tilted = Quaternion::Euler(90, 0, 0);
  struct Case {
    const char* name;
    Quaternion start;
    Vector3 to;
    RotateMode mode;
    Quaternion atHalf, atEnd;
  } cases[] = {
      // 0 -> 270 about y the short way is -90: half way is -45.
      {"fast",
       Quaternion::identity(),
       {0, 270, 0},
       RotateMode::Fast,
       Quaternion::Euler(0, -45, 0),
       Quaternion::Euler(0, 270, 0)},
      // Beyond 360 really turns 540 degrees: half way is 270.
      {"beyond",
       Quaternion::identity(),
       {0, 540, 0},
       RotateMode::FastBeyond360,
       Quaternion::Euler(0, 270, 0),
       Quaternion::Euler(0, 180, 0)},
      // Adds about the world's z axis vs. the object's own z axis (which the tilt points along -y).
      {"world add",
       tilted,
       {0, 0, 90},
       RotateMode::WorldAxisAdd,
       Quaternion::Euler(0, 0, 45) * tilted,
       Quaternion::Euler(0, 0, 90) * tilted},
      {"local add",
       tilted,
       {0, 0, 90},
       RotateMode::LocalAxisAdd,
       tilted * Quaternion::Euler(0, 0, 45),
       tilted * Quaternion::Euler(0, 0, 90)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = MakeAt({0, 0, 0});
    t->SetRotation(c.start);
    DORotate(t, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    Step(2, kDt);
    ExpectSameRotation(t->rotation(), c.atHalf);
    Step(2, kDt);
    ExpectSameRotation(t->rotation(), c.atEnd);
  }
  // World and local adds really differ for a tilted start.
  EXPECT_GT(Quaternion::Angle(Quaternion::Euler(0, 0, 90) * tilted, tilted * Quaternion::Euler(0, 0, 90)),
            10.0f);

  // Local rotation under a turned parent leaves the parent's turn in the world rotation.
  Transform* parent = MakeAt({0, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  Transform* child = MakeAt({0, 0, 0});
  child->SetParent(parent, false);
  DOLocalRotate(child, {0, 0, 30}, 0.5f);
  Step(4, kDt);
  ExpectSameRotation(child->localRotation(), Quaternion::Euler(0, 0, 30));
  ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 30));
}

TEST_F(TweenTest, KillStopsOrCompletesAndDOKillTakesEveryTweenOfTheTransform) {
  Transform* t = MakeAt({0, 0, 0});
  int done = 0;
  Tween a = DOMoveX(t, 10.0f, 1.0f).OnComplete([&] { ++done; });
  DOScale(t, 3.0f, 1.0f).OnComplete([&] { ++done; });
  Transform* other = MakeAt({0, 0, 0});
  DOMoveY(other, 1.0f, 1.0f);
  Step(1, kDt);
  a.Kill(true);
  EXPECT_EQ(t->position().x, 10.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(DOKill(t), 1);  // the scale tween; the killed move is not counted again
  Step(1, kDt);
  EXPECT_EQ(done, 1);
  EXPECT_LT(t->localScale().x, 3.0f);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 1);  // the other transform's tween runs on

  // A paused tween holds its value and goes on from there.
  Transform* p = MakeAt({0, 0, 0});
  Tween paused = DOMoveX(p, 1.0f, 1.0f).SetEase(Ease::Linear);
  Step(1, kDt);
  paused.Pause();
  Step(4, kDt);
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_NEAR(p->position().x, 0.25f, 1e-5f);
  paused.Play();
  Step(1, kDt);
  EXPECT_NEAR(p->position().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, CompletionChainsStartTheNextLegAndLoopsYoyoBack) {
  // The endless A/B legs the scene's ping-pong motions are built from.
  Transform* t = MakeAt({0, 0, 0});
  int legs = 0;
  std::function<void(bool)> leg = [&](bool toA) {
    DOLocalMoveX(t, toA ? 1.0f : -1.0f, 0.5f).OnComplete([&, toA] {
      ++legs;
      leg(!toA);
    });
  };
  leg(true);
  Step(2, kDt);
  EXPECT_EQ(legs, 1);
  EXPECT_EQ(t->localPosition().x, 1.0f);
  Step(2, kDt);  // the next leg starts the frame after the completion
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(t->localPosition().x, -1.0f);
  DOKill(t);

  Transform* y = MakeAt({0, 0, 0});
  bool complete = false;
  DOMoveY(y, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    complete = true;
  });
  Step(2, kDt);
  EXPECT_NEAR(y->position().y, 2.0f, 1e-4f);
  Step(1, kDt);
  EXPECT_NEAR(y->position().y, 1.0f, 1e-4f);
  Step(1, kDt);
  EXPECT_EQ(y->position().y, 0.0f);
  EXPECT_TRUE(complete);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  Time::SetTimeScale(0.0f);
  Transform* scaled = MakeAt({0, 0, 0});
  Transform* ui = MakeAt({0, 0, 0});
  DOMoveX(scaled, 1.0f, 0.5f);
  DOMoveX(ui, 1.0f, 0.5f).SetUpdate(true);
  Step(4, kDt);
  EXPECT_EQ(scaled->position().x, 0.0f);
  EXPECT_EQ(ui->position().x, 1.0f);
  Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, GenericTweensOfFloatsAndColours) {
  float f = 2.0f;
  Color c = Color::black();
  Tweens::To<float>([&] { return f; }, [&](float v) { f = v; }, 4.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color::white(), 0.5f).SetEase(Ease::Linear);
  Step(1, kDt);
  EXPECT_NEAR(f, 2.5f, 1e-5f);
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  Step(3, kDt);
  EXPECT_EQ(f, 4.0f);
  EXPECT_EQ(c, Color::white());
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndEndWhereTheyStarted) {
  struct Case {
    const char* name;
    bool scale;
    Vector3 strength;
    bool vector;
  } cases[] = {
      {"camera", false, {0.5f, 0.5f, 0.5f}, false},
      {"laser body", true, {0, 0, 0.3f}, true},
      {"bullet", false, {0, 0.01f, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Random::InitState(3);
    Transform* t = MakeAt({1, 2, 3});
    t->SetLocalScale({1, 1, 1});
    const Vector3 base = c.scale ? t->localScale() : t->localPosition();
    bool done = false;
    Tween tw =
        c.scale ? (c.vector ? DOShakeScale(t, 1.0f, c.strength, 90) : DOShakeScale(t, 1.0f, c.strength.x, 90))
                : (c.vector ? DOShakePosition(t, 1.0f, c.strength, 90)
                            : DOShakePosition(t, 1.0f, c.strength.x, 90));
    tw.OnComplete([&] { done = true; });
    float maxOffset = 0;
    bool moved = false;
    for (int i = 0; i < 60 && !done; ++i) {
      Step(1, 1.0f / 60.0f);
      const Vector3 d = (c.scale ? t->localScale() : t->localPosition()) - base;
      EXPECT_LE(std::fabs(d.x), c.strength.x + 1e-5f);
      EXPECT_LE(std::fabs(d.y), c.strength.y + 1e-5f);
      EXPECT_LE(std::fabs(d.z), c.strength.z + 1e-5f);
      if (!c.vector && !c.scale) {
        EXPECT_EQ(d.z, 0.0f);  // a float strength shakes the view plane only
      }
      maxOffset = std::max(maxOffset, d.magnitude());
      moved = moved || d.magnitude() > 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(maxOffset, (c.vector ? c.strength.magnitude() : c.strength.x) * 0.3f);
    Step(2, 1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(c.scale ? t->localScale() : t->localPosition(), base);
  }
}

TEST_F(TweenTest, ShakesRepeatForTheSameSeed) {
  auto run = [&] {
    Random::InitState(11);
    Transform* t = MakeAt({0, 0, 0});
    DOShakePosition(t, 0.5f, 1.0f, 20);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
      Step(1, 1.0f / 60.0f);
      xs.push_back(t->position().x);
    }
    return xs;
  };
  EXPECT_EQ(run(), run());
}

// What every hit of a fight makes and drops takes nothing from the heap once warm: a camera shake
// whose completion holds a handle, a kill that finds nothing to kill, and a subscription made
// and dropped with a brick.
TEST_F(TweenTest, ShakesKillsAndSubscriptionsTakeNothingOnceWarm) {
  if (!alloccount::Available()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
  struct Ear {
    int heard = 0;
    void Hear(int) { ++heard; }
  };
  Transform* cam = MakeAt({0, 0, 0});
  Transform* still = MakeAt({0, 0, 0});
  Ref<Transform> handle(cam);
  Event<int> hit;
  Ear ear;
  int completed = 0;
  auto round = [&] {
    DOShakePosition(cam, 0.2f, 0.5f, 10, 90, false, true).OnComplete([handle, &completed] {
      if (handle) ++completed;
    });
    EXPECT_EQ(DOKill(still), 0);
    hit.Subscribe(&ear, &Ear::Hear);
    hit.Invoke(1);
    hit.Unsubscribe(&ear, &Ear::Hear);
    Step(20, 1.0f / 60.0f);  // the shake runs out and completes
  };
  round();
  round();
  alloccount::Reset();
  {
    alloccount::Scope counting;
    round();
    round();
  }
  EXPECT_EQ(alloccount::Count(), 0);
  EXPECT_EQ(completed, 4);
  EXPECT_EQ(ear.heard, 4);
  ExpectNear(cam->position(), {0, 0, 0});
}

}  // namespace
