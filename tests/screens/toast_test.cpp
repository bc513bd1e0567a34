// Toasts: one on screen at a time, the rest wait their turn; each stays its seconds and the next
// comes one second (the fade-out) after the previous one left.
#include "engine_fixture.h"
#include "platform/ui/ui.h"
#include "screens/Toast.h"

using namespace platform;

namespace {

class ToastTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    root = Make("Toast", canvas->transform());
    root->AddComponent<RectTransform>();
    GameObject* bg = Make("Background", root->transform());
    auto* bgRect = bg->AddComponent<RectTransform>();
    bgRect->SetSizeDelta({100, 60});
    GameObject* msg = Make("Message", bg->transform());
    auto* msgRect = msg->AddComponent<RectTransform>();
    label = msg->AddComponent<Text>();
    toast = root->AddComponent<Toast>();
    toast->backgroundTransform = bgRect;
    toast->messageTransform = msgRect;
  }
  bool Shown() const { return root->transform()->GetChild(0)->gameObject()->activeSelf(); }

  GameObject* root = nullptr;
  Text* label = nullptr;
  Toast* toast = nullptr;
};

TEST_F(ToastTest, MessagesQueueAndEachStaysItsSecondsPlusTheFade) {
  EXPECT_FALSE(Shown());  // children start off
  Toast::instance->ShowMessage("first", 2);
  Toast::instance->ShowMessage("second", 3);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(label->text(), "first");
  EXPECT_EQ(toast->current().msg, "first");
  EXPECT_EQ(toast->pending().size(), 1u);
  StepSeconds(2.9f, 0.05f);
  EXPECT_EQ(label->text(), "first");  // still fading out
  StepSeconds(0.2f, 0.05f);           // 3.1 s: hidden, and the next one is up at once
  EXPECT_TRUE(Shown());
  EXPECT_EQ(label->text(), "second");
  EXPECT_TRUE(toast->pending().empty());
  StepSeconds(4.1f, 0.05f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(toast->isShowing);
}

TEST_F(ToastTest, TheBackgroundFitsTheMessageAFrameLater) {
  Toast::instance->ShowMessage("A rather long message for the toast", 2);
  Step(2);
  float width = toast->backgroundTransform->sizeDelta().x;
  EXPECT_NEAR(width, label->preferredWidth() + 30.0f, 0.5f);
  EXPECT_GT(width, 100.0f);
}

}  // namespace
