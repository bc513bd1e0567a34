// The ball's physics step allocates nothing: a board full of flying balls runs its steady fixed
// steps (pose sync, every ball's step and ray, contact detection and dispatch) without touching the
// heap. Counted from the start of each fixed step to its contact dispatch.
#include "alloc_counter.h"
#include "app/scene/BoardEffects.h"
#include "play_fixture.h"
#include "story/ScaleShake.h"


namespace playtest {
namespace {

using namespace Corvane::Volleyra;
using platform::Vector3;

TEST_F(PlayTest, FlyingBallsStepWithoutAllocating) {
  if (!alloccount::Available()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
  gm().StartGame();
  ASSERT_TRUE(WaitForAim());
  ClearBoard();
  player().UnsubscribeToInputManager();
  while (player().balls.size() < 200) player().AddBall();
  Step(2, 0.02f);
  // Side to side between the walls at different heights, never landing within the measurement.
  const float low = launcherY() + 1.0f, high = innerTop() - 1.0f;
  for (size_t i = 0; i < player().balls.size(); ++i) {
    Ball* b = player().balls[i].get();
    const float f = static_cast<float>(i) / static_cast<float>(player().balls.size());
    b->transform()->SetPosition({0, low + (high - low) * f, 0});
    b->Direction(i % 2 ? Vector3::right() : Vector3::left());
    b->Speed(gm().speed);
    b->IsMoving = true;
  }
  Step(20, 0.02f);  // first bounces, looks and materials settle
  engine().AddPhaseHook(platform::EnginePhase::FixedStepBegin, [] { alloccount::SetCounting(true); });
  engine().AddPhaseHook(platform::EnginePhase::FixedStepDispatch, [] { alloccount::SetCounting(false); });
  alloccount::Reset();
  Step(100, 0.02f);
  alloccount::SetCounting(false);
  EXPECT_EQ(alloccount::Count(), 0);
  for (auto& b : player().balls) EXPECT_TRUE(b->IsMoving);
}

// What a volley sets off all the time, once warmed up, takes nothing from the heap either: a brick's
// wobble (a routine per hit), the pooled flashes switched on and off, floating labels, and a
// pulsing button tweening leg after leg.
TEST_F(PlayTest, HitsEffectsAndPulsesRunWithoutAllocating) {
  if (!alloccount::Available()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
  gm().StartGame();
  ASSERT_TRUE(WaitForAim());
  ClearBoard();
  Corvane::Volleyra::Cell* brick = PlaceBrick(2, 1, 100000);
  auto* pulse = Make("Pulse")->AddComponent<ScaleShake>();
  pulse->A = platform::Vector3::one();
  pulse->B = {1.2f, 1.2f, 1};
  pulse->Duaration = 0.1f;
  pulse->SetEnabled(true);
  volleyra_app::BoardEffects* fx = volleyra_app::BoardEffects::instance.get();
  ASSERT_NE(fx, nullptr);
  auto frame = [&](int i) {
    brick->BallHit(nullptr);
    const platform::Vector3 at{0.3f * static_cast<float>(i % 7), 1, 0};
    fx->Flash(at, {1, 1, 0, 1});
    fx->FloatText(at, "+1", {1, 1, 1, 1});
    Step(1, 0.02f);
  };
  for (int i = 0; i < 120; ++i) frame(i);  // every pool and list reaches its size
  const int hitsBefore = brick->Count();
  alloccount::Reset();
  {
    alloccount::Scope counting;
    for (int i = 0; i < 100; ++i) frame(i);
  }
  EXPECT_EQ(alloccount::Count(), 0);
  EXPECT_EQ(brick->Count(), hitsBefore - 100);
  EXPECT_NE(pulse->transform()->localScale(), platform::Vector3::one()) << "the pulse still runs";
}

// New rows, once the pools have seen a few: each piece is a template copy with its own material,
// outline and name, and none of it takes anything from the heap.
TEST_F(PlayTest, NewRowsTakeNothingFromTheHeapOnceWarm) {
  if (!alloccount::Available()) GTEST_SKIP() << "allocations are not counted under a sanitizer";
  gm().StartGame();
  ASSERT_TRUE(WaitForAim());
  auto row = [&] {
    gm().CreateLine();
    Step(1, 0.02f);
  };
  for (int i = 0; i < 30; ++i) {
    row();
    ClearBoard();
    Step(1, 0.02f);
  }
  alloccount::Reset();
  int pieces = 0;
  for (int i = 0; i < 20; ++i) {
    alloccount::SetCounting(true);
    row();
    alloccount::SetCounting(false);
    pieces += static_cast<int>(gm().gridContainer->transform()->childCount());
    ClearBoard();
    Step(1, 0.02f);
  }
  EXPECT_EQ(alloccount::Count(), 0);
  EXPECT_GT(pieces, 20) << "rows were made";
}

}  // namespace
}  // namespace playtest
