#pragma once
// ContentSizeFitter: sizes its own rectangle to its content's minimum or preferred size (a list
// that grows with its entries, a label that grows with its text).
#include "platform/core/engine.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class ContentSizeFitter final : public ComponentOf<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(int axis);
 private:
  UiPartTracker tracker_;
};

}  // namespace platform
