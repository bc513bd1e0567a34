#pragma once
// Hides a layer (the HUD's turn banner) while any of a set of panels is up over it, so a banner
// that slides in at a turn start never shows through the pause panel or the shop. It fades the
// layer's group rather than switching it off, so the banner's tweens keep their timing.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"

namespace volleyra_app {

class HiddenUnderPanels : public platform::ComponentOf<HiddenUnderPanels> {
 public:
  static constexpr uint8_t kShowOnlyCallbacks = kLateUpdate;  // only fades what is drawn
  platform::Ref<platform::CanvasGroup> layer;
  std::vector<platform::Ref<platform::GameObject>> panels;

  void LateUpdate() override;
  bool covered() const;
};

}  // namespace volleyra_app
