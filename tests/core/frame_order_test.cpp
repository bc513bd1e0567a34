// The frame order and the "at once / next frame / end of frame" rules the game's timing relies on.
#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace platform;

namespace {

// Checks the order in which one engine frame runs component callbacks, routines, delayed calls and
// engine phases. Recorder and the phase hooks append names to this one shared list, and the tests
// compare its order or count entries in it. Tests clear it between steps, so that each check sees
// only what the last frames wrote.
std::vector<std::string> journal;

class Recorder : public ComponentOf<Recorder> {
 public:
  void Awake() override { journal.push_back("Awake"); }
  void OnEnable() override { journal.push_back("OnEnable"); }
  void Start() override { journal.push_back("Start"); }
  void FixedUpdate() override { journal.push_back("FixedUpdate"); }
  void Update() override {
    journal.push_back("Update");
    // Only the first Update starts the three kinds of delayed work. The routine runs at once up to
    // its first co_await, so "routine starts" comes before "Invoke", which even with zero delay
    // waits until Update is over.
    if (!scheduled) {
      scheduled = true;
      StartCoroutine(Wait());
      Invoke("Ping", 0.0f);
      Later();
    }
  }
  void LateUpdate() override {
    journal.push_back("LateUpdate");
    // The object goes later in the same frame: OnDisable and OnDestroy still come before the prefs
    // phase.
    if (destroyAfterLate) Destroy(gameObject());
  }
  void OnDisable() override { journal.push_back("OnDisable"); }
  void OnDestroy() override { journal.push_back("OnDestroy"); }
  void Ping() { journal.push_back("Invoke"); }
  // Invoke takes a name as text, and this table ties "Ping" to the method, so the two strings must
  // match.
  const OperationTable* Operations() const override {
    static const OperationTable table{OperationTable::Op("Ping", &Recorder::Ping)};
    return &table;
  }
  Routine Wait() {
    journal.push_back("routine starts");
    co_await NextFrame();
    journal.push_back("routine resumes");
  }
  Async Later() {
    co_await Delay(1);
    journal.push_back("async");
  }
  bool scheduled = false;
  bool destroyAfterLate = false;
};

class FrameOrderTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
    // Bracketed names keep engine phases apart from component callbacks in the journal.
    engine().AddPhaseHook(EnginePhase::LatchInput, [] { journal.push_back("[input]"); });
    engine().AddPhaseHook(EnginePhase::FixedStepBegin, [] { journal.push_back("[sync]"); });
    engine().AddPhaseHook(EnginePhase::FixedStepSimulate, [] { journal.push_back("[detect]"); });
    engine().AddPhaseHook(EnginePhase::FixedStepDispatch, [] { journal.push_back("[contacts]"); });
    engine().AddPhaseHook(EnginePhase::Tweens, [] { journal.push_back("[tweens]"); });
    engine().AddPhaseHook(EnginePhase::SavePrefs, [] { journal.push_back("[prefs]"); });
    engine().AddPhaseHook(EnginePhase::Draw, [] { journal.push_back("[draw]"); });
  }
};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInOrder) {
  auto* r = Make("r")->AddComponent<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));  // creation is immediate
  journal.clear();
  r->destroyAfterLate = true;
  // 0.02 s is exactly one fixed step, so FixedUpdate appears once. "routine resumes" and "async"
  // are absent, as the object is destroyed before either is due.
  Step(1, 0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"[input]", "Start", "[sync]", "FixedUpdate", "[detect]",
                                               "[contacts]", "Update", "routine starts", "Invoke",
                                               "[tweens]", "LateUpdate", "OnDisable", "OnDestroy",
                                               "[prefs]", "[draw]"}));
}

TEST_F(FrameOrderTest, RoutineResumesNextFrameAndAsyncAfterItsDelay) {
  Make("r")->AddComponent<Recorder>();
  Step(1, 0.0005f);  // routine starts, async waits 1 ms
  journal.clear();
  Step(1, 0.0004f);  // 0.9 ms: async not yet due; routine resumes (next frame)
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "routine resumes"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "async"), 0);
  journal.clear();
  // At least 0.4 + 0.7 = 1.1 ms have now passed since the wait began, more than its 1 ms.
  Step(1, 0.0007f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "async"), 1);
}

TEST_F(FrameOrderTest, FixedStepsFollowTheAccumulatorAndAreCapped) {
  Make("r")->AddComponent<Recorder>();
  auto fixedCount = [] { return std::count(journal.begin(), journal.end(), "FixedUpdate"); };
  journal.clear();
  Step(10, 0.02f);
  EXPECT_EQ(fixedCount(), 10);
  journal.clear();
  // Four frames of 0.01 s add up to 0.04 s, two fixed steps.
  Step(4, 0.01f);
  EXPECT_EQ(fixedCount(), 2);
  journal.clear();
  Step(1, 5.0f);  // a long stall must not explode into 250 steps
  EXPECT_EQ(fixedCount(), config.maxFixedStepsPerFrame);
  journal.clear();
  // One step again: the time beyond the cap was dropped, not carried over.
  Step(1, 0.02f);
  EXPECT_EQ(fixedCount(), 1);
  // A slow device's frames: physics keeps real speed down to 4 frames a second.
  for (float frame : {0.1f, 0.25f}) {
    const double fixed0 = engine().time().fixedTime;
    Step(static_cast<int>(std::lround(2.0f / frame)), frame);
    // The tolerance is just over one step. A cap of 12 would fail at 0.25 s: 8 frames x 12 x 0.02
    // s is only 1.92 s.
    EXPECT_NEAR(engine().time().fixedTime - fixed0, 2.0, 0.021) << frame;
  }
}

class Spawner : public ComponentOf<Spawner> {
 public:
  void Update() override {
    journal.push_back("spawner Update");
    if (!spawned) {
      spawned = true;
      // Setting scheduled beforehand keeps the child from starting its routine and delayed calls.
      GameObject::Create("child")->AddComponent<Recorder>()->scheduled = true;
    }
  }
  bool spawned = false;
};

TEST_F(FrameOrderTest, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  Make("s")->AddComponent<Spawner>();
  Step(1, 0.001f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Start"), 0);
  journal.clear();
  Step(1, 0.001f);
  auto start = std::find(journal.begin(), journal.end(), "Start");
  auto update = std::find(journal.begin(), journal.end(), "Update");
  ASSERT_NE(start, journal.end());
  ASSERT_NE(update, journal.end());
  EXPECT_LT(start, update);
}

}  // namespace
