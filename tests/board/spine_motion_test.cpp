// Straight moves and delayed calls: timing on the virtual clock, and what happens when the object
// goes away first.
#include "board/SimpleTween.h"
#include "board/Timer.h"
#include "spine_fixture.h"

namespace spine {
namespace {

using Corvane::Utils::SimpleTween;
using platform::Vector3;

// Any behaviour will do as the routine's runner.
class Marker : public platform::ComponentOf<Marker> {};

TEST_F(SpineTest, StraightMoveWaitsForItsDelayThenMovesLinearly) {
  platform::GameObject* go = Make("Item");
  go->AddComponent<Marker>();
  go->transform()->SetPosition({9, 9, 0});
  const Vector3 from{0, 0, 0}, to{3, -6, 0};
  SimpleTween::DOMove(go->transform(), from, to, 0.3f, 0.5f);

  const float dt = 0.01f;
  StepSeconds(0.49f, dt);
  EXPECT_EQ(go->transform()->position(), (Vector3{9, 9, 0})) << "untouched during the delay";
  StepSeconds(0.16f, dt);  // 0.65 s: half-way through the move
  Vector3 mid = go->transform()->position();
  EXPECT_NEAR(mid.x, 1.5f, 0.15f);
  EXPECT_NEAR(mid.y, -3.0f, 0.3f);
  EXPECT_NEAR(mid.y, mid.x * -2.0f, 1e-4) << "on the straight line";
  StepSeconds(0.2f, dt);
  EXPECT_EQ(go->transform()->position(), to) << "lands exactly";
}

TEST_F(SpineTest, StraightMoveOfZeroTimeJumpsAndAMoveOfAGoneObjectStops) {
  platform::GameObject* a = Make("A");  // only a transform: it runs the move itself
  SimpleTween::DOMove(a->transform(), {1, 1, 0}, {2, 2, 0}, 0.0f, 0.0f);
  EXPECT_EQ(a->transform()->position(), Vector3()) << "moves start in the next frame";
  Step();
  EXPECT_EQ(a->transform()->position(), (Vector3{2, 2, 0}));

  platform::GameObject* b = Make("B");
  b->AddComponent<Marker>();
  SimpleTween::DOMove(b->transform(), {0, 0, 0}, {0, -1, 0}, 0.5f, 0.0f);
  StepSeconds(0.2f);
  platform::Destroy(b);
  StepSeconds(0.5f);  // nothing left to move, nothing fails
  EXPECT_TRUE(errors.empty());
}

// A pickup switched off on the bottom line mid-step used to leave its move behind: the board then
// never counted as at rest, and a bot waiting for that never shot again.
TEST_F(SpineTest, StraightMoveCutShortLeavesNoDestinationBehind) {
  platform::GameObject* go = Make("Pickup");
  go->AddComponent<Marker>();
  SimpleTween::DOMove(go->transform(), {0, 0, 0}, {0, -1, 0}, 0.5f, 0.0f);
  StepSeconds(0.2f);
  EXPECT_EQ(SimpleTween::Destination(go->transform()), (Vector3{0, -1, 0})) << "in flight";
  go->SetActive(false);
  Step();
  const Vector3 stopped = go->transform()->position();
  EXPECT_GT(stopped.y, -1.0f) << "the move was cut short";
  EXPECT_EQ(SimpleTween::Destination(go->transform()), stopped);

  // A move replaced in flight: the new one's end counts, and nothing is left once it lands.
  go->SetActive(true);
  SimpleTween::DOMove(go->transform(), stopped, {0, -2, 0}, 0.5f, 0.0f);
  StepSeconds(0.1f);
  SimpleTween::DOMove(go->transform(), SimpleTween::Destination(go->transform()), {0, -3, 0}, 0.5f, 0.0f);
  EXPECT_EQ(SimpleTween::Destination(go->transform()), (Vector3{0, -3, 0}));
  StepSeconds(0.7f);
  EXPECT_EQ(go->transform()->position(), (Vector3{0, -3, 0}));
  EXPECT_EQ(SimpleTween::Destination(go->transform()), go->transform()->position());
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpineTest, DelayedCallRunsOnceAndIsDroppedWithItsComponent) {
  platform::GameObject* go = Make("Runner");
  Marker* runner = go->AddComponent<Marker>();
  int calls = 0;
  Timer::Schedule(runner, 0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0) << "a delay of 0 still waits for the next frame";
  Step();
  EXPECT_EQ(calls, 1);

  Timer::Schedule(runner, 1.1f, [&] { ++calls; });
  StepSeconds(1.0f);
  EXPECT_EQ(calls, 1);
  StepSeconds(0.2f);
  EXPECT_EQ(calls, 2);
  StepSeconds(2.0f);
  EXPECT_EQ(calls, 2);

  Timer::Schedule(runner, 0.5f, [&] { ++calls; });
  go->SetActive(false);
  StepSeconds(1.0f);
  EXPECT_EQ(calls, 2) << "dropped when the object is switched off";

  platform::GameObject* other = Make("Other");
  Timer::Schedule(other->AddComponent<Marker>(), 0.1f, Timer::Task());
  StepSeconds(0.2f);
  EXPECT_TRUE(ErrorLogged("the task is empty"));
}

}  // namespace
}  // namespace spine
