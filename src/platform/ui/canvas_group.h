#pragma once
// CanvasGroup: fades and locks a whole panel. Alpha multiplies down the hierarchy; a group that is
// not interactable disables the controls below it; one that does not block raycasts lets the
// pointer through to whatever lies underneath.
#include "platform/core/engine.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class CanvasGroup final : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
 private:
  UiPartTracker tracker_;
};

}  // namespace platform
