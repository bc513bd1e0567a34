// The back key (Escape): a first press warns with a toast, a second within 2 seconds quits, and a
// second press after longer warns again.
#include "engine_fixture.h"
#include "platform/device/application.h"
#include "platform/input/input_simulator.h"
#include "screens/Lang.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"

using namespace platform;

namespace {

class BackKeyTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::ResetQuitRequest();
    toast = Make("Toast")->AddComponent<Toast>();
    Make("Screens")->AddComponent<Corvane::Volleyra::UIManager>();
    Step();
  }
  void TearDown() override {
    Application::ResetQuitRequest();
    EngineTest::TearDown();
  }
  void PressBack() {
    InputSimulator(engine()).PressKey(KeyCode::Escape);
    Step(2);
  }
  Toast* toast = nullptr;
};

TEST_F(BackKeyTest, FirstPressWarnsSecondWithinTwoSecondsQuits) {
  PressBack();
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_EQ(toast->current().msg, Lang::PressBackToExit());
  StepSeconds(1.5f);
  PressBack();
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(BackKeyTest, ASecondPressAfterTwoSecondsWarnsAgain) {
  PressBack();
  StepSeconds(2.5f);
  PressBack();
  EXPECT_FALSE(Application::IsQuitRequested());
  StepSeconds(0.5f);
  PressBack();
  EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
