// The animator: transitions with exit times and triggers, curves on child transforms, and events
// that call named operations of the animated object.
#include <fstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/anim/animator.h"
#include "platform/data/data_file.h"

using namespace platform;

namespace {

class Receiver : public ComponentOf<Receiver> {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Step(int n) { calls.push_back("Step" + std::to_string(n)); }
  void PlayOther() {
    calls.push_back("PlayOther");
    GetComponent<Animator>()->Play("Idle", 0, 0);
  }
  const OperationTable* Operations() const override {
    static const OperationTable table{OperationTable::Op("Hit", &Receiver::Hit),
                                      OperationTable::Op("Step", &Receiver::Step),
                                      OperationTable::Op("PlayOther", &Receiver::PlayOther)};
    return &table;
  }
};

// Idle (looping, 1 s) -> Attack on trigger "Atk"; Attack (0.5 s, not looping) -> Idle at exit time 1.
const char* kController = R"({
  "parameters": [{"name": "Atk", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1},
                 {"name": "Dead", "type": "bool"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle", "speedParameter": "Speed"},
               {"name": "Attack", "clip": "Attack"},
               {"name": "Death", "clip": "Death"}],
    "transitions": [
      {"from": "Any", "to": "Death", "conditions": [{"parameter": "Dead", "mode": "if"}]},
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Atk", "mode": "if"}]},
      {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true,
     "curves": [{"path": "Body/Head", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}],
     "events": [{"time": 0.25, "function": "Hit"}]},
    {"name": "Attack", "length": 0.5,
     "curves": [{"path": "Body", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 90, 0]]},
                {"path": "Body/Head", "property": "active", "keys": [[0, false], [0.5, false]]}],
     "events": [{"time": 0.2, "function": "Step", "int": 7}, {"time": 0.5, "function": "Step", "int": 8}]},
    {"name": "Death", "length": 0.4, "events": [{"time": 0.0, "function": "PlayOther"}]}
  ]})";

class AnimatorTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = Make("Monster");
    body = Make("Body", root->transform());
    head = Make("Head", body->transform());
    head->transform()->SetLocalPosition({5, 5, 5});
    receiver = root->AddComponent<Receiver>();
    anim = root->AddComponent<Animator>(AnimatorController::Parse(kController, "test.json"));
  }
  GameObject* root = nullptr;
  GameObject* body = nullptr;
  GameObject* head = nullptr;
  Receiver* receiver = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, CurvesDriveChildTransformsAndUnanimatedValuesReturnToDefaults) {
  anim->Step(0.5f);
  EXPECT_NEAR(head->transform()->localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(head->transform()->localPosition().x, 0.0f, 1e-4f);

  anim->SetTrigger("Atk");
  anim->Step(0.0f);  // takes the transition
  anim->Step(0.25f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Attack"));
  EXPECT_NEAR(body->transform()->localEulerAngles().y, 45.0f, 1e-2f);
  EXPECT_FALSE(head->activeSelf());
  // The attack does not animate the head's position: it is back where it was built.
  EXPECT_NEAR(head->transform()->localPosition().y, 5.0f, 1e-4f);

  anim->Step(0.3f);  // past the exit time: back in Idle, body and head restored
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  anim->Step(0.0f);
  EXPECT_TRUE(head->activeSelf());
  EXPECT_NEAR(body->transform()->localEulerAngles().y, 0.0f, 1e-2f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  anim->SetTrigger("Atk");
  EXPECT_TRUE(anim->GetBool("Atk"));
  anim->Step(0.01f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Attack"));
  EXPECT_FALSE(anim->GetBool("Atk"));
  // Back in Idle the consumed trigger does not start a second attack.
  anim->Step(0.6f);
  anim->Step(0.1f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));

  // A trigger set where no transition uses it waits until one can.
  anim->SetTrigger("Atk");
  anim->Play("Death", 0, 0);
  anim->Step(0.1f);  // Death's event plays Idle again
  anim->Step(0.01f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Attack"));
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesAtTheExitPointEvenWithLongFrames) {
  anim->Play("Attack", 0, 0);
  anim->Step(0.49f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Attack"));
  anim->Step(0.02f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // Both attack events fired once, the one at the very end included.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Step7", "Step8"}));
}

TEST_F(AnimatorTest, EventsFireOncePerPassOfALoopingClip) {
  // Frames of every size: the event at 0.25 s fires exactly once per loop.
  for (int i = 0; i < 40; ++i) anim->Step(0.1f);  // 4 passes
  EXPECT_EQ(receiver->calls.size(), 4u);
  receiver->calls.clear();
  anim->Step(3.0f);  // one long frame crossing three passes
  EXPECT_EQ(receiver->calls.size(), 3u);
  receiver->calls.clear();
  anim->SetFloat("Speed", 0.0f);  // a frozen state fires nothing
  anim->Step(5.0f);
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(AnimatorTest, PlayRestartsAStateFromItsStartAndRefiresItsEvents) {
  anim->Play("Attack", 0, 0);
  anim->Step(0.3f);
  anim->Play("Attack", 0, 0);
  anim->Step(0.3f);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Step7", "Step7"}));
  // The default time keeps a state that is already playing.
  anim->Play("Attack");
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, RunsEveryFrameInTheEngineAndCopiesStartFresh) {
  Step(30);  // half a second of Idle at 60 frames per second
  EXPECT_EQ(receiver->calls.size(), 1u);
  GameObject* copy = Instantiate(*root, Vector3{10, 0, 0}, Quaternion::identity());
  auto* copyReceiver = copy->GetComponent<Receiver>();
  copyReceiver->calls.clear();  // the copy took the original's journal with it
  Step(30);
  EXPECT_EQ(copyReceiver->calls.size(), 1u);
  // The copy animates its own head, not the original's.
  Transform* copyHead = copy->transform()->Find("Body/Head");
  ASSERT_NE(copyHead, nullptr);
  EXPECT_NEAR(copyHead->localPosition().y, 1.0f, 0.05f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsBothStatesAndAnyStateTransitionsWin) {
  // Idle holds the head at y 0..2; halfway through a 0.2 s fade into Attack (which does not move
  // the head) the head is halfway back to where it was built.
  anim->Step(0.5f);  // head at y = 1
  anim->CrossFade("Attack", 0.2f);
  anim->Step(0.1f);
  EXPECT_TRUE(anim->IsInTransition());
  float idleY = 1.2f;  // Idle has moved on to 0.6 s
  EXPECT_NEAR(head->transform()->localPosition().y, 0.5f * idleY + 0.5f * 5.0f, 1e-3f);
  anim->Step(0.15f);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Attack"));
  // "Any" transitions are checked first and reach every state.
  anim->SetBool("Dead", true);
  anim->Step(0.01f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Death"));
}

TEST(AnimatorLoad, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"layers": []})", "bad.json: /layers: expected a list of 1 to 16 entries"},
      {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})", "bad.json: /layers/0/states/0/clip: no clip named 'Nope'"},
      {R"({"clips": [{"name": "C", "length": 1, "curves": [{"path": "x", "property": "pos", "keys": [[0,0,0,0]]}]}],
           "layers": [{"states": [{"name": "A"}]}]})",
       "bad.json: /clips/0/curves/0/property: expected one of \"position\", \"rotation\", \"scale\", \"active\", found \"pos\""},
      {R"({"clips": [{"name": "C", "length": 1, "curves": [{"property": "scale", "keys": [[2,1,1,1]]}]}],
           "layers": [{"states": [{"name": "A"}]}]})",
       "bad.json: /clips/0/curves/0/keys/0: time 2 lies outside the clip"},
      {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0.5}]}], "layers": [{"states": [{"name": "A"}]}]})",
       "bad.json: /clips/0/events/0/function: is missing"},
      {R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]}]})",
       "bad.json: /layers/0/transitions/0: needs a condition or an exit time"},
      {R"({"parameters": [{"name": "F", "type": "float"}],
           "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A",
             "conditions": [{"parameter": "F", "mode": "if"}]}]}]})",
       "bad.json: /layers/0/transitions/0/conditions/0/mode: a float parameter needs 'greater' or 'less'"},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
             "conditions": [{"parameter": "Ghost", "mode": "if"}]}]}]})",
       "bad.json: /layers/0/transitions/0/conditions/0/parameter: no parameter named 'Ghost'"},
      {"{not json", "bad.json: is not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      AnimatorController::Parse(c.json, "bad.json");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const AnimationLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(AnimatorController::Load("anim/no_such_file.json"), AnimationLoadError);
}

}  // namespace
