#pragma once
// Lifts a stretched rectangle's bottom edge above the banner ad's strip while the banner is wanted,
// so the banner never covers what lies along the bottom (the skill bar, the shop's last row); with
// `clearOf` set, it also keeps above that rectangle once it has shown, until the target is next
// enabled: the hint goes at the first touch, and a list that grew under the finger would lose the drag.
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace volleyra_app {

class KeepsBannerStrip : public platform::ComponentOf<KeepsBannerStrip> {
 public:
  platform::Ref<platform::RectTransform> target;
  float bottom = 0;  // the target's bottom margin without a banner
  platform::Ref<platform::RectTransform> clearOf;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Apply(); }
  void Apply();

 private:
  float held_ = 0;  // the lift clearOf asked for since the target was enabled
};

}  // namespace volleyra_app
