// The pointer reaches the top-most control: a click is a press and a release on the same
// button; the global Input still sees every touch and learns when the UI took it.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace uitest {
namespace {

class PointerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    button = MakeButton("Play", canvas, {0, 0}, {200, 100}, &counts);  // screen x 260..460, y 590..690
    finger = std::make_unique<testsupport::PointerDriver>(engine());
    Step();
  }
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  Counts counts;
  std::unique_ptr<testsupport::PointerDriver> finger;
};

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  struct Gesture {
    const char* what;
    Vector2 from, to;
    int press, release, click;
  };
  const Gesture gestures[] = {
      {"tap", {360, 640}, {360, 640}, 1, 1, 1},
      {"small wobble stays a click", {360, 640}, {380, 650}, 1, 1, 1},
      {"press, drag off, release", {360, 640}, {360, 900}, 1, 1, 0},
      {"press elsewhere, drag onto it", {360, 900}, {360, 640}, 0, 0, 0},
  };
  for (const Gesture& g : gestures) {
    counts = {};
    finger->Drag(g.from, g.to, 8);
    Step(2);
    EXPECT_EQ(counts.press, g.press) << g.what;
    EXPECT_EQ(counts.release, g.release) << g.what;
    EXPECT_EQ(counts.click, g.click) << g.what;
  }

  // Press and release are reported in their own frames.
  counts = {};
  finger->Press({360, 640});
  EXPECT_EQ(counts.press, 1);
  EXPECT_EQ(counts.release, 0);
  finger->Release();
  EXPECT_EQ(counts.release, 1);
  EXPECT_EQ(counts.click, 1);

  // A touch the system cancels lets go of the button without a click.
  counts = {};
  finger->Press({360, 640});
  engine().Service<platform::InputSystem>().FeedPointerCancel();
  Step(2);
  EXPECT_EQ(counts.press, 1);
  EXPECT_EQ(counts.release, 1);
  EXPECT_EQ(counts.click, 0);

  // A button that is not interactable, itself or through its group, does nothing.
  counts = {};
  button->interactable = false;
  finger->Tap({360, 640});
  Step(2);
  button->interactable = true;
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  finger->Tap({360, 640});
  Step(2);
  EXPECT_EQ(counts.press + counts.release + counts.click, 0);
}

TEST_F(PointerTest, TheTopMostPanelTakesThePress) {
  // A later sibling covers the button; its own button sits on top of the first one.
  Image* cover = MakePanel("Cover", canvas, {0, 0}, {400, 400});
  Counts topCounts;
  MakeButton("TopButton", cover->gameObject(), {0, 0}, {100, 60}, &topCounts);
  Step();

  finger->Tap({360, 640});
  Step(2);
  EXPECT_EQ(topCounts.click, 1);
  EXPECT_EQ(counts.press + counts.click, 0);
  // The cover's empty area eats the press too.
  finger->Tap({300, 600});
  Step(2);
  EXPECT_EQ(counts.press, 0);

  // A group that lets raycasts through, a hidden cover, or a non-target cover all uncover it.
  auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  finger->Tap({300, 600});
  Step(2);
  EXPECT_EQ(counts.click, 1);
  group->blocksRaycasts = true;
  cover->gameObject()->SetActive(false);
  finger->Tap({300, 600});
  Step(2);
  EXPECT_EQ(counts.click, 2);

  // Sibling order decides: moving the button last puts it on top of an active cover.
  cover->gameObject()->SetActive(true);
  button->transform()->SetAsLastSibling();
  finger->Tap({300, 600});
  Step(2);
  EXPECT_EQ(counts.click, 3);

  // A canvas with a higher sorting order covers this one whatever the creation order.
  GameObject* overlay = MakeCanvas("Overlay", 5);
  MakePanel("Dialog", overlay, {0, 0}, {720, 1280}, {0, 0, 0, 0.5f});
  Step();
  finger->Tap({300, 600});
  Step(2);
  EXPECT_EQ(counts.click, 3);
  overlay->GetComponent<Canvas>()->sortingOrder = -1;
  finger->Tap({300, 600});
  Step(2);
  EXPECT_EQ(counts.click, 4);
}

TEST_F(PointerTest, GlobalInputSeesEveryTouchAndKnowsWhenTheUiTookIt) {
  InputSimulator& sim = finger->simulator();
  sim.PointerDown({360, 640});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::pointerCapturedByUI());
  EXPECT_TRUE(engine().Service<EventSystem>().IsPointerOverGameObject());
  sim.PointerMove({360, 1000});  // off the button: still the UI's gesture
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::pointerCapturedByUI());
  sim.PointerUp({360, 1000});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::pointerCapturedByUI());

  // A touch on empty screen is the board's.
  sim.PointerDown({100, 100});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::pointerCapturedByUI());
  sim.PointerMove({360, 640});  // dragging over a button later does not make it the UI's
  Step();
  EXPECT_FALSE(Input::pointerCapturedByUI());
  sim.PointerUp({360, 640});
  Step();
  EXPECT_EQ(counts.click, 0);
}

TEST_F(PointerTest, PressedButtonIsTintedWhileTheFingerIsOnIt) {
  auto* img = button->GetComponent<Image>();
  finger->Press({360, 640});
  Step(10);
  EXPECT_EQ(img->tint(), button->pressedColor);
  EXPECT_EQ(img->color, Color(0.25f, 0.5f, 0.9f, 1));  // the game's colour is left alone
  finger->MoveTo({360, 1000});
  Step(10);
  EXPECT_EQ(img->tint(), button->normalColor);
  finger->Release();
  button->interactable = false;
  Step(10);
  EXPECT_EQ(img->tint(), button->disabledColor);
}

TEST_F(PointerTest, HandlersMayDestroyTheirButton) {
  button->onPress.Subscribe(this, [this] { Destroy(button->gameObject()); });
  finger->Press({360, 640});
  Step();
  finger->Release();
  Step(2);
  EXPECT_EQ(counts.click, 0);
  EXPECT_EQ(GameObject::Find("Play"), nullptr);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// A list entry with its own handler, as the scene builder makes it.
class EntryHandler final : public ComponentOf<EntryHandler> {
 public:
  void Get() { ++gets; }
  void Hold() { ++holds; }
  const OperationTable* Operations() const override {
    static const OperationTable table{OperationTable::Op("Get", &EntryHandler::Get),
                                      OperationTable::Op("Hold", &EntryHandler::Hold)};
    return &table;
  }
  int gets = 0, holds = 0;
};

TEST_F(UiTest, SceneBindingsTravelWithTemplateCopiesToTheirOwnTargets) {
  GameObject* canvas = MakeCanvas();
  // The template: an entry with a handler and a button bound to it.
  GameObject* entry = Make("Entry");
  auto* ert = entry->AddComponent<RectTransform>();
  ert->SetSizeDelta({300, 100});
  auto* handler = entry->AddComponent<EntryHandler>();
  RectTransform* brt = MakeBox("Get Button", entry, {0, 0}, {200, 80});
  brt->gameObject()->AddComponent<Image>();
  auto* button = brt->gameObject()->AddComponent<Button>();
  button->Bind(Button::Trigger::Click, handler, "Get");
  button->Bind(Button::Trigger::Press, handler, "Hold");
  entry->SetActive(false);

  GameObject* a = Instantiate(*entry, canvas->transform());
  GameObject* b = Instantiate(*entry, canvas->transform());
  a->SetActive(true);
  b->SetActive(true);
  a->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
  b->GetComponent<RectTransform>()->SetAnchoredPosition({0, -300});
  Step();

  testsupport::PointerDriver finger(engine());
  finger.Tap({360, 640 - 300});
  Step(2);
  EXPECT_EQ(b->GetComponent<EntryHandler>()->gets, 1);
  EXPECT_EQ(b->GetComponent<EntryHandler>()->holds, 1);
  EXPECT_EQ(a->GetComponent<EntryHandler>()->gets, 0);
  EXPECT_EQ(handler->gets, 0);
}

}  // namespace
}  // namespace uitest
