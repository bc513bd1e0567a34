// A routine awaiting child routines: the hand-over must work the same whether the child finishes
// at once, a frame later, or many levels down, and it must not grow the stack.
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace platform;

namespace {

class Nester : public ComponentOf<Nester> {
 public:
  Routine Instant() {
    ++instant;
    co_return;
  }
  Routine OneFrame() {
    co_await NextFrame();
    ++oneFrame;
  }
  Routine Loop(int n) {
    for (int i = 0; i < n; ++i) co_await Instant();
    log.push_back("loop done");
  }
  Routine Mixed() {
    log.push_back("a");
    co_await Instant();
    log.push_back("b");
    co_await OneFrame();
    log.push_back("c");
    co_await Instant();
    log.push_back("d");
  }
  Routine Deep(int depth) {
    if (depth == 0) {
      co_await NextFrame();
      log.push_back("bottom");
      co_return;
    }
    co_await Deep(depth - 1);
    ++unwound;
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("child failed");
  }
  Routine CatchesChild() {
    try {
      co_await Throws();
    } catch (const std::runtime_error& e) {
      log.push_back(e.what());
    }
  }
  int instant = 0, oneFrame = 0, unwound = 0;
  std::vector<std::string> log;
};

using RoutineNestingTest = testsupport::EngineTest;

TEST_F(RoutineNestingTest, ChildThatEndsAtOnceContinuesTheParentInTheSameCall) {
  auto* n = Make("n")->AddComponent<Nester>();
  // Many children in a row that never wait: a hand-over that recursed would overflow here.
  n->StartCoroutine(n->Loop(200000));
  EXPECT_EQ(n->instant, 200000);
  EXPECT_EQ(n->log, std::vector<std::string>{"loop done"});
  EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

TEST_F(RoutineNestingTest, ChildThatEndsAFrameLaterResumesTheParentThatFrame) {
  auto* n = Make("n")->AddComponent<Nester>();
  n->StartCoroutine(n->Mixed());
  EXPECT_EQ(n->log, (std::vector<std::string>{"a", "b"}));
  Step(1);
  EXPECT_EQ(n->oneFrame, 1);
  EXPECT_EQ(n->log, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

TEST_F(RoutineNestingTest, DeepNestingUnwindsEveryLevelOnceInOrder) {
  auto* n = Make("n")->AddComponent<Nester>();
  n->StartCoroutine(n->Deep(5000));
  EXPECT_TRUE(n->log.empty());
  EXPECT_EQ(engine().activeRoutineCount(), 1u);
  Step(1);
  EXPECT_EQ(n->log, std::vector<std::string>{"bottom"});
  EXPECT_EQ(n->unwound, 5000);
  EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

TEST_F(RoutineNestingTest, FailingChildRaisesInItsParentAndNestedFramesDieWithTheirOwner) {
  auto* n = Make("n")->AddComponent<Nester>();
  n->StartCoroutine(n->CatchesChild());
  Step(1);
  EXPECT_EQ(n->log, std::vector<std::string>{"child failed"});

  auto* m = Make("m")->AddComponent<Nester>();
  m->StartCoroutine(m->Deep(50));
  m->gameObject()->SetActive(false);  // frames of every level are freed, nothing resumes
  Step(2);
  EXPECT_TRUE(m->log.empty());
  EXPECT_EQ(m->unwound, 0);
  EXPECT_EQ(engine().activeRoutineCount(), 0u);
}

}  // namespace
