/*
 * Builds small UI trees on top of the engine test fixture and records what a painter is asked to
 * draw. The builders stack: a button is a panel, a panel is a centred box, and a box is a
 * rectangle with its anchors and pivot in the middle. The painter turns each drawing call into an
 * entry of one list, in call order, so a test can compare drawing without any pixels.
 */
#pragma once
// A headless engine with a screen-covering canvas and helpers to build UI objects.
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/input/input.h"
#include "platform/input/input_simulator.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "pointer_driver.h"

namespace uitest {

using namespace platform;

class UiTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // The logical size is set through a static call, so a test that changed it would pass its size
    // on to the next test unless it is put back here.
    Screen::SetLogicalSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    EngineTest::TearDown();
  }

  GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = Make(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    // Comes last so that the update sees the sorting order and the scaler as well as the canvas
    // itself.
    Canvas::ForceUpdateCanvases();
    return go;
  }

  // A rectangle under `parent` with both anchors at `anchor` (pivot alike) unless stretched.
  RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    GameObject* go = Make(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
  }
  // A centred box of `size` at `center` (canvas units from the parent's centre).
  RectTransform* MakeBox(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
    // With both anchors on one point the size delta is the full size, and with a centred pivot the
    // position is that of the middle: center {0, 100} and size {200, 50} span -100 to 100 across
    // and 75 to 125 along the other axis.
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
  }
  Image* MakePanel(const std::string& name, GameObject* parent, Vector2 center, Vector2 size,
                   Color color = {0.1f, 0.12f, 0.18f, 1}) {
    auto* img = MakeBox(name, parent, center, size)->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
  }
  struct Counts {
    int press = 0, release = 0, click = 0;
  };
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 center, Vector2 size, Counts* counts) {
    Image* img = MakePanel(name, parent, center, size, {0.25f, 0.5f, 0.9f, 1});
    auto* b = img->gameObject()->AddComponent<Button>();
    // Null leaves the button without listeners. Otherwise the lambdas keep the raw pointer, so the
    // counts must outlive every event the button can still raise.
    if (counts) {
      b->onPress.Subscribe(counts, [counts] { ++counts->press; });
      b->onRelease.Subscribe(counts, [counts] { ++counts->release; });
      b->onClick.Subscribe(counts, [counts] { ++counts->click; });
    }
    return b;
  }

  // Screen point of a canvas-unit point measured from the canvas centre (scale 1 at 720 x 1280).
  static Vector2 Center() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }
};

// Records drawing calls instead of drawing.
class RecordingPainter : public UiPainter {
 public:
  // One shape for every kind of call. Fields a call does not fill keep their defaults: only
  // ImageRotated stores degrees and uv, and PopClip stores nothing but its kind.
  struct Op {
    enum Kind { RoundedRect, Image, ImageRotated, Text, PushClip, PopClip } kind;
    Rect r;
    Color color;
    std::string text;
    float degrees = 0;
    Rect uv;
  };
  void RoundedRect(Rect r, float, Color fill, float, Color) override { ops.push_back({Op::RoundedRect, r, fill, {}}); }
  void Image(Rect r, const std::shared_ptr<Texture2D>&, Color tint, Rect) override {
    ops.push_back({Op::Image, r, tint, {}});
  }
  void ImageRotated(Vector2 c, Vector2 size, float degrees, const std::shared_ptr<Texture2D>&, Color tint,
                    Rect uv) override {
    // The rectangle is the box before rotation, turned from centre and size into corner and size:
    // centre (100, 50) with size (40, 20) becomes {80, 40, 40, 20}.
    ops.push_back({Op::ImageRotated, {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}, tint, {}, degrees, uv});
  }
  void Text(std::string_view s, Rect r, float, Color c, float, float, FontStyle, float, Color) override {
    // The view is copied into a string, since the entry may be read after the caller's text is
    // gone.
    ops.push_back({Op::Text, r, c, std::string(s)});
  }
  void PushClip(Rect r) override { ops.push_back({Op::PushClip, r, {}, {}}); }
  void PopClip() override { ops.push_back({Op::PopClip, {}, {}, {}}); }
  std::vector<Op> ops;
};

}  // namespace uitest
