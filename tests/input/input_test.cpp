#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/input/input_simulator.h"

using platform::Input;
using platform::KeyCode;
using platform::Vector2;

namespace {

// Records what game code sees in Update, one letter per state: D(own) H(eld) U(p) -(nothing).
class Probe : public platform::ComponentOf<Probe> {
 public:
  // Adds one entry to each of the four lists per call, so the same index means the same frame in
  // all of them.
  void Update() override {
    std::string s;
    s += Input::GetMouseButtonDown(0) ? 'D' : '-';
    s += Input::GetMouseButton(0) ? 'H' : '-';
    s += Input::GetMouseButtonUp(0) ? 'U' : '-';
    pointer.push_back(s);
    std::string k;
    k += Input::GetKeyDown(KeyCode::Escape) ? 'D' : '-';
    k += Input::GetKey(KeyCode::Escape) ? 'H' : '-';
    k += Input::GetKeyUp(KeyCode::Escape) ? 'U' : '-';
    escape.push_back(k);
    positions.push_back(Input::mousePosition());
    touches.push_back(Input::touchCount());
  }
  std::vector<std::string> pointer, escape;
  std::vector<platform::Vector3> positions;
  std::vector<int> touches;
};

class InputTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    probe = Make("probe")->AddComponent<Probe>();
    Step();  // the probe starts; its first frame sees nothing
  }
  Probe* probe = nullptr;
};

TEST_F(InputTest, PressHoldReleaseShowDownHeldUpInTheirFrames) {
  platform::InputSimulator sim;
  sim.PointerDown({100, 200});
  Step();
  sim.PointerMove({110, 150});
  Step();
  Step();
  sim.PointerUp({120, 140});
  Step();
  Step();
  EXPECT_EQ(probe->pointer, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---"}));
  EXPECT_EQ(probe->positions[1], (platform::Vector3{100, 200, 0}));
  EXPECT_EQ(probe->positions[2], (platform::Vector3{110, 150, 0}));
  EXPECT_EQ(probe->positions[4], (platform::Vector3{120, 140, 0}));  // where it was lifted
  // The lifting frame, entry 4, still counts one touch although the button no longer reads as
  // held; the count drops to 0 one frame later.
  EXPECT_EQ(probe->touches, (std::vector<int>{0, 1, 1, 1, 1, 0}));
  // Other buttons are not the primary pointer.
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsNotLost) {
  platform::InputSimulator sim;
  sim.Tap({50, 60});
  sim.PressKey(KeyCode::Escape);
  Step();
  Step();
  Step();
  EXPECT_EQ(probe->pointer, (std::vector<std::string>{"---", "DH-", "--U", "---"}));
  EXPECT_EQ(probe->escape, (std::vector<std::string>{"---", "DH-", "--U", "---"}));

  // Two quick taps queue up frame after frame, in order, at their own positions.
  sim.Tap({1, 1});
  sim.Tap({2, 2});
  Step(5);
  EXPECT_EQ(std::vector<std::string>(probe->pointer.end() - 5, probe->pointer.end()),
            (std::vector<std::string>{"DH-", "--U", "DH-", "--U", "---"}));
  EXPECT_EQ(probe->positions[probe->positions.size() - 3], (platform::Vector3{2, 2, 0}));

  // A quick flick: the finger moves on before the frame that sees the press, which is still seen
  // where it landed (on a button, say), and the move comes the frame after.
  sim.PointerDown({10, 10});
  sim.PointerMove({60, 90});
  sim.PointerMove({80, 120});
  Step(2);
  EXPECT_EQ(std::vector<std::string>(probe->pointer.end() - 2, probe->pointer.end()),
            (std::vector<std::string>{"DH-", "-H-"}));
  EXPECT_EQ(probe->positions[probe->positions.size() - 2], (platform::Vector3{10, 10, 0}));
  EXPECT_EQ(probe->positions.back(), (platform::Vector3{80, 120, 0}));
}

TEST_F(InputTest, KeysAreIndependentAndRepeatsDoNothing) {
  auto& sys = engine().Service<platform::InputSystem>();
  sys.FeedKey(KeyCode::Space, true);
  sys.FeedKey(KeyCode::Space, true);  // key repeat from the window
  sys.FeedKey(KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  sys.FeedKey(KeyCode::Space, false);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  // Losing focus lets go of everything.
  sys.FeedPointer(true, {5, 5});
  Step();
  sys.FeedReleaseAll();
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, UiCaptureLastsOneFrameAndHidesNothing) {
  auto& sys = engine().Service<platform::InputSystem>();
  platform::InputSimulator sim;
  sim.PointerDown({10, 10});
  Step();
  // Set between two frames, so the Step below is what has to clear it.
  sys.SetPointerCapturedByUI(true);
  EXPECT_TRUE(Input::pointerCapturedByUI());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the board still sees the touch
  Step();
  EXPECT_FALSE(Input::pointerCapturedByUI());
}

}  // namespace
