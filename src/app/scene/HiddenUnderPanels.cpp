/*
 * Sets the group's alpha in each LateUpdate, to zero while a listed panel is active in the
 * hierarchy.
 */
#include "app/scene/HiddenUnderPanels.h"

namespace volleyra_app {

bool HiddenUnderPanels::covered() const {
  for (const auto& p : panels)
    if (p && p->activeInHierarchy()) return true;
  return false;
}

void HiddenUnderPanels::LateUpdate() {
  if (platform::CanvasGroup* g = layer.get()) g->alpha = covered() ? 0.0f : 1.0f;
}

}  // namespace volleyra_app
