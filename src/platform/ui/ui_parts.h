#pragma once
// The UI components on one object, looked up once and kept until any UI component is created or
// destroyed anywhere (a process-wide generation count). Walking the canvas every frame then
// costs no type searches.
#include <cstdint>

namespace platform {

class Graphic;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class RectMask2D;
class ScrollRect;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;
class Text;
class Image;

struct UiParts {
  static constexpr int kMaxGraphics = 4;
  Graphic* graphics[kMaxGraphics] = {};
  int graphicCount = 0;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask2D* mask = nullptr;
  ScrollRect* scroll = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* layoutElement = nullptr;
  Text* text = nullptr;
  Image* image = nullptr;
  uint64_t generation = 0;
};

// A member of every UI component: its birth and death make cached lookups stale.
class UiPartTracker {
 public:
  UiPartTracker() { ++generation_; }
  UiPartTracker(const UiPartTracker&) { ++generation_; }
  UiPartTracker& operator=(const UiPartTracker&) { return *this; }
  ~UiPartTracker() { ++generation_; }
  static uint64_t generation() { return generation_; }

 private:
  static inline uint64_t generation_ = 1;
};

}  // namespace platform
