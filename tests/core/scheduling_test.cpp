// Routines, by-name calls, async delays and destruction timing.
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace platform;

namespace {

class Waiter : public ComponentOf<Waiter> {
 public:
  // started counts the stretch that runs before the wait, finished the one after it, so tests can
  // tell a begun routine from a completed one.
  Routine Seconds(float s) {
    ++started;
    co_await WaitForSeconds(s);
    ++finished;
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      ++ticks;
    }
  }
  // Awaiting Seconds directly makes it a child: Parent goes on only once the child has ended, with
  // no StartCoroutine of its own.
  Routine Parent() {
    log.push_back("parent before");
    co_await Seconds(0.1f);
    log.push_back("parent after");
  }
  void Boom() { ++booms; }
  const OperationTable* Operations() const override {
    static const OperationTable table{OperationTable::Op("Boom", &Waiter::Boom)};
    return &table;
  }
  int started = 0, finished = 0, ticks = 0, booms = 0;
  std::vector<std::string> log;
};

using SchedulingTest = testsupport::EngineTest;

TEST_F(SchedulingTest, StartCoroutineRunsAtOnceUpToTheFirstWait) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Seconds(0.5f));
  EXPECT_EQ(w->started, 1);
  EXPECT_EQ(w->finished, 0);
  // 0.45 s is one step short of the 0.5 s wait; the next 0.1 s brings the total to 0.55 s, one
  // step past it.
  StepSeconds(0.45f, 0.05f);
  EXPECT_EQ(w->finished, 0);
  StepSeconds(0.1f, 0.05f);
  EXPECT_EQ(w->finished, 1);
}

TEST_F(SchedulingTest, ZeroSecondWaitAndNextFrameResumeInTheNextFrame) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Seconds(0.0f));
  w->StartCoroutine(w->Frames(3));
  EXPECT_EQ(w->finished, 0);
  EXPECT_EQ(w->ticks, 0);
  Step(1);
  EXPECT_EQ(w->finished, 1);
  EXPECT_EQ(w->ticks, 1);
  // The loop has two waits left, so five more frames bring ticks from 1 to 3 and the routine ends.
  Step(5);
  EXPECT_EQ(w->ticks, 3);
  EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

TEST_F(SchedulingTest, AwaitedChildRoutineContinuesTheParent) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Parent());
  EXPECT_EQ(w->log, (std::vector<std::string>{"parent before"}));
  StepSeconds(0.2f);
  EXPECT_EQ(w->log, (std::vector<std::string>{"parent before", "parent after"}));
}

TEST_F(SchedulingTest, RoutineIsDroppedWhenItsObjectIsDeactivatedOrDestroyed) {
  GameObject* parent = Make("parent");
  auto* w = Make("w", parent->transform())->AddComponent<Waiter>();
  w->StartCoroutine(w->Frames(100));
  Step(2);
  EXPECT_EQ(w->ticks, 2);
  parent->SetActive(false);  // deactivating an ancestor counts
  Step(3);
  parent->SetActive(true);
  Step(3);
  EXPECT_EQ(w->ticks, 2);  // not resumed after reactivation either

  auto* v = Make("v")->AddComponent<Waiter>();
  v->StartCoroutine(v->Frames(100));
  // The object goes at the end of the first step below, and its routine goes with it. The count of
  // 0 also covers the routine dropped from w above.
  Destroy(v->gameObject());
  Step(3);
  EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

TEST_F(SchedulingTest, StartCoroutineOnAnInactiveObjectIsRefused) {
  GameObject* g = Make("g");
  auto* w = g->AddComponent<Waiter>();
  g->SetActive(false);
  Debug::SetEchoToStderr(false);
  // Calling Seconds only creates the routine; its body waits for StartCoroutine, so a refusal
  // leaves started at 0.
  EXPECT_FALSE(w->StartCoroutine(w->Seconds(1)));
  Debug::SetEchoToStderr(true);
  EXPECT_EQ(w->started, 0);
}

TEST_F(SchedulingTest, InvokeRunsAfterItsDelayAndIsDroppedWithItsComponent) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->Invoke("Boom", 0.3f);
  EXPECT_TRUE(w->IsInvoking("Boom"));
  StepSeconds(0.25f, 0.05f);
  EXPECT_EQ(w->booms, 0);
  StepSeconds(0.1f, 0.05f);
  EXPECT_EQ(w->booms, 1);
  EXPECT_FALSE(w->IsInvoking("Boom"));

  w->Invoke("Boom", 0.1f);
  w->CancelInvoke("Boom");
  StepSeconds(0.2f);
  EXPECT_EQ(w->booms, 1);

  auto* doomed = Make("doomed")->AddComponent<Waiter>();
  doomed->Invoke("Boom", 0.1f);
  Ref<Waiter> ref(doomed);
  // Removes just the component while its call is still pending, so the steps below run past the
  // moment the call was due.
  DestroyImmediate(doomed);
  StepSeconds(0.3f);  // the call must not reach freed memory (asan would tell)
  EXPECT_FALSE(ref);
}

TEST_F(SchedulingTest, InvokeRepeatingKeepsItsRate) {
  auto* w = Make("w")->AddComponent<Waiter>();
  w->InvokeRepeating("Boom", 0.1f, 0.2f);
  StepSeconds(1.0f, 0.01f);  // at 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(w->booms, 5);
}

int asyncSteps = 0;
// The Ref is taken by value, so the coroutine holds its own copy across both waits, 200 + 300 =
// 500 ms in all.
Async AsyncChain(Ref<Waiter> w) {
  co_await Delay(200);
  ++asyncSteps;
  co_await Delay(300);
  if (w) ++w->booms;  // async work is not tied to the object: it checks the Ref
  ++asyncSteps;
}

TEST_F(SchedulingTest, AsyncContinuesAfterItsDelayNotBeforeAndChecksItsRefs) {
  asyncSteps = 0;
  auto* w = Make("w")->AddComponent<Waiter>();
  Ref<Waiter> ref(w);
  AsyncChain(ref);
  StepSeconds(0.19f, 0.01f);
  EXPECT_EQ(asyncSteps, 0);
  StepSeconds(0.02f, 0.01f);
  EXPECT_EQ(asyncSteps, 1);
  Destroy(w->gameObject());
  // 0.19 + 0.02 + 0.35 = 0.56 s, past the 0.5 s total. The chain reaches its end although the
  // object is gone; only the booms line is skipped.
  StepSeconds(0.35f, 0.01f);
  EXPECT_EQ(asyncSteps, 2);
  EXPECT_EQ(engine().pendingAsyncCount(), 0u);
}

TEST_F(SchedulingTest, AsyncDelaysUseRealTimeNotGameSpeed) {
  asyncSteps = 0;
  Time::SetTimeScale(4.0f);
  AsyncChain(nullptr);
  // At speed 4, 0.76 s of game time would have passed both delays and given 2; the 0.19 s of real
  // time is still short of the first 200 ms.
  StepSeconds(0.76f, 0.04f);  // 0.19 s of real time
  EXPECT_EQ(asyncSteps, 0);
  Time::SetTimeScale(1.0f);
}

TEST_F(SchedulingTest, DestroyHappensAtTheEndOfTheFrameAndRefsReadNull) {
  GameObject* g = Make("g");
  auto* w = g->AddComponent<Waiter>();
  Ref<GameObject> rg(g);
  Ref<Waiter> rw(w);
  Destroy(g);
  EXPECT_TRUE(rg);  // still there until the end of the frame
  EXPECT_TRUE(rw);
  EXPECT_TRUE(g->isDestroying());  // but contacts and finds treat it as gone
  Step();
  EXPECT_FALSE(rg);
  EXPECT_FALSE(rw);
  EXPECT_EQ(rw.get(), nullptr);
}

TEST_F(SchedulingTest, DelayedDestroyWaitsItsSeconds) {
  Ref<GameObject> g(Make("g"));
  Destroy(g.get(), 0.5f);
  // Many frame ends pass in these 0.45 s, and the object outlives them because its 0.5 s are not
  // yet up.
  StepSeconds(0.45f, 0.05f);
  EXPECT_TRUE(g);
  StepSeconds(0.1f, 0.05f);
  EXPECT_FALSE(g);
}

}  // namespace
