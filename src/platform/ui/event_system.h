#pragma once
// EventSystem: sends the primary pointer to the UI. Right after input is latched each frame it
// finds the top-most raycast target under the pointer and delivers down, up, click and drag to
// the first handler on that object or its parents. A click is a press and a release on the same
// control; a drag that starts on a control inside a scroll view moves the view instead and
// cancels the click. The global Input keeps reporting every touch; the input module is only told
// that the gesture is the UI's, so the board can leave it alone.
#include "platform/core/engine.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class CanvasRegistry;

class EventSystem : public EngineService {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  // The current engine's event system (created on first use).
  static EventSystem& current();

  // Screen pixels the pointer must travel before a press becomes a drag.
  float dragThreshold = 10;

  // The object holding the current press (null when none).
  GameObject* pressedObject() const { return data_.pointerPress.get(); }
  // Whether the top-most raycast target under the pointer is `go` or lies below it.
  bool IsPointerOver(const GameObject* go) const;
  // Whether the pointer is over any UI raycast target (as of the last dispatch).
  bool IsPointerOverGameObject() const { return static_cast<bool>(hovered_); }
  // Whether the gesture in progress started on the UI.
  bool gestureOnUI() const { return gestureOnUI_; }
  const PointerEventData& pointer() const { return data_; }

  // One dispatch step (the LatchInput hook runs it).
  void Process();

 private:
  void ResetGesture();

  Engine& engine_;
  int hookId_ = 0;
  PointerEventData data_;
  Ref<GameObject> hovered_;
  bool active_ = false;
  bool gestureOnUI_ = false;
};

}  // namespace platform
