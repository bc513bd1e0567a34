#pragma once
// Canvas: the root of a UI tree drawn over the cameras. A root canvas covers the logical screen:
// its rectangle is the screen divided by the scaler's factor (720 x 1280 canvas units at the
// reference size) and one canvas unit is drawn as scaleFactor() screen pixels. Root canvases draw
// in order of sortingOrder (then of creation); a nested canvas with overrideSorting draws as its
// own layer, otherwise it is just part of its parent's tree.
#include "platform/core/engine.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class RectTransform;

class Canvas final : public ComponentOf<Canvas> {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = default;

  int sortingOrder = 0;
  bool overrideSorting = false;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Places a root canvas over a screen of this size (done before layout and drawing).
  void PlaceOverScreen(Vector2 screenSize);

  // Runs placement and layout of every canvas of the current engine now.
  static void ForceUpdateCanvases();

 private:
  float scale_ = 1;
  UiPartTracker tracker_;
};

}  // namespace platform
