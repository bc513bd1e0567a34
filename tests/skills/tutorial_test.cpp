// The tutorial hand: a touch dismisses a cue only after its minimum time, cues asked for together
// come in turn, the first-game cue plays once per run, and the hand sits on its target or goes
// back to the overlay's origin.
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "platform/input/input_simulator.h"

namespace {

using platform::Vector3;

class TutorialTest : public testsupport::EconomyTest {};

TEST_F(TutorialTest, ATouchDismissesACueOnlyAfterItsMinimumTime) {
  platform::InputSimulator finger(engine());
  struct Case {
    float touchAt;
    bool hold;  // a finger already down before the cue, held on
    bool dismissed;
  };
  for (const Case& c : {Case{0.5f, false, false}, Case{0.8f, false, true}, Case{0.77f, true, true}}) {
    SCOPED_TRACE(c.touchAt);
    if (c.hold) finger.PointerDown({100, 100});
    Step();
    tutorial->SkillPractice(skills->gameObject());
    StepSeconds(c.touchAt);
    if (!c.hold) finger.Tap({100, 100});
    Step();
    EXPECT_EQ(tutorial->cue() == "TutorialIdle", c.dismissed);
    if (c.hold) finger.PointerUp();
    Step(2);
  }
}

// Two hints asked for together are both shown: the second waits for the touch that dismisses the
// first and then has its own minimum time; a cue that goes idle by itself drops what waits.
TEST_F(TutorialTest, TwoCuesAskedForTogetherAreShownInTurn) {
  platform::InputSimulator finger(engine());
  tutorial->SkillPractice(skills->gameObject());
  tutorial->PlayEnterShop(skills->gameObject());
  tutorial->PlayEnterShop(skills->gameObject());  // asked twice, waits once
  EXPECT_EQ(tutorial->cue(), "SkillPractice");
  EXPECT_EQ(tutorial->waiting(), 1u);
  StepSeconds(0.8f);
  finger.Tap({100, 100});
  Step();
  EXPECT_EQ(tutorial->cue(), "EnterShop");
  EXPECT_EQ(tutorial->target(), skills->gameObject());
  Step(2);
  finger.Tap({100, 100});
  Step();
  EXPECT_EQ(tutorial->cue(), "EnterShop") << "the touch that brought it is not the one that dismisses it";
  StepSeconds(0.8f);
  finger.Tap({100, 100});
  Step();
  EXPECT_EQ(tutorial->cue(), "TutorialIdle");

  tutorial->SkillPractice(skills->gameObject());
  tutorial->PlayEnterShop(skills->gameObject());
  tutorial->PlayTutorialIdle();
  EXPECT_EQ(tutorial->waiting(), 0u);
}

TEST_F(TutorialTest, TheHandSitsOnItsTargetAndASecondGameDoesNotReplayTheFirstPlayCue) {
  auto* target = platform::RectTransform::Of(skills->gameObject());
  target->SetAnchoredPosition({120, -300});
  tutorial->SkillPractice(skills->gameObject());
  Step();
  Vector3 hand = tutorial->handTransform()->transform()->position();
  Vector3 at = target->transform()->position();
  EXPECT_NEAR(hand.x, at.x, 0.01f);
  EXPECT_NEAR(hand.y, at.y, 0.01f);
  EXPECT_NEAR(tutorial->handTransform()->transform()->localEulerAngles().z, 180.0f, 0.01f);  // pointing down

  tutorial->PlayFirstPlay();
  EXPECT_EQ(tutorial->cue(), "FirstPlay");
  tutorial->PlayTutorialIdle();
  tutorial->SkillPractice(skills->gameObject());
  tutorial->PlayFirstPlay();
  EXPECT_EQ(tutorial->cue(), "SkillPractice");  // not replayed ...
  EXPECT_EQ(tutorial->target(), nullptr);        // ... but the target is cleared
  Step();
  EXPECT_EQ(tutorial->handTransform()->transform()->localPosition(), Vector3(0, 0, 0));
}

}  // namespace

namespace {

TEST(TutorialAnimation, EveryCueHasAStateThatMovesTheFinger) {
  auto controller = platform::AnimatorController::Load("anim/tutorial.json");
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->layers.size(), 1u);
  const auto& layer = controller->layers[0];
  for (const char* cue : {"TutorialIdle", "StorySlide", "FirstPlay", "SelectLevel", "StorySkip", "SkillTutorial",
                          "EnterShop", "BuyItem", "SkillPractice"}) {
    int state = layer.FindState(cue);
    ASSERT_GE(state, 0) << cue;
    const auto& clip = layer.states[static_cast<size_t>(state)].clip;
    ASSERT_TRUE(clip) << cue;
    for (const auto& curve : clip->curves) EXPECT_EQ(curve.path, "Hand/Finger") << cue;
  }
  EXPECT_EQ(layer.states[static_cast<size_t>(layer.defaultState)].name, "TutorialIdle");
}

}  // namespace
