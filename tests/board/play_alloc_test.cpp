// The ball's physics step allocates nothing: a board full of flying balls runs its steady fixed
// steps (pose sync, every ball's step and ray, contact detection and dispatch) without touching the
// heap. Counted from the start of each fixed step to its contact dispatch.
#include "alloc_counter.h"
#include "play_fixture.h"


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

}  // namespace
}  // namespace playtest
