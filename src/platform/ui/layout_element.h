#pragma once
// LayoutElement: overrides the sizes a layout group reads from an object (values below 0 leave
// the natural size: the text's or the image's, or a nested group's), or takes it out of layout.
#include "platform/core/engine.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class LayoutElement final : public ComponentOf<LayoutElement> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
 private:
  UiPartTracker tracker_;
};

}  // namespace platform
