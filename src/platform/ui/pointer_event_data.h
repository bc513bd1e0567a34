#pragma once
// What a control learns about the pointer gesture it takes part in. Positions are screen pixels
// (canvas pixels: origin bottom-left, y up).
#include "platform/core/engine.h"

namespace platform {

struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;                  // since the previous frame
  Ref<GameObject> pointerCurrentRaycast;  // top-most raycast target under the pointer
  Ref<GameObject> pointerPress;   // object that took the press (down or click handler)
  Ref<GameObject> pointerDrag;    // object that takes the drag
  bool eligibleForClick = false;
  bool dragging = false;
  float clickTime = 0;
};

// Implemented by components; the event goes to the first one found on the hit object or its parents.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace platform
