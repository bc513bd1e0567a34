#pragma once
// Keeps a label that names the window's fullscreen state true while it is up: F11 switches the
// window without going through the settings panel's button.
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace volleyra_app {

class FollowsFullscreen : public platform::ComponentOf<FollowsFullscreen> {
 public:
  static constexpr uint8_t kShowOnlyCallbacks = kLateUpdate;  // rewrites a label, nothing else
  platform::Ref<platform::Text> label;
  std::function<std::string()> text;  // the label's words for the state the window is in now

  void LateUpdate() override;
};

}  // namespace volleyra_app
