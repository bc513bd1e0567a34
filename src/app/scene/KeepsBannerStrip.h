#pragma once
// Lifts a stretched rectangle's bottom edge above the banner ad's strip while the banner is wanted,
// so the banner never covers what lies along the bottom (the skill bar, the shop's last row).
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace volleyra_app {

class KeepsBannerStrip : public platform::ComponentOf<KeepsBannerStrip> {
 public:
  platform::Ref<platform::RectTransform> target;
  float bottom = 0;  // the target's bottom margin without a banner

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Apply(); }
  void Apply();
};

}  // namespace volleyra_app
