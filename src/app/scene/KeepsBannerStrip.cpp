/*
 * Recomputes the target's bottom offset on enable, in each late update and on strip changes: the
 * margin plus the strip's height, or held_ when that is larger. held_ only grows until the next
 * OnEnable resets it, so the edge does not drop when clearOf hides.
 */
#include "app/scene/KeepsBannerStrip.h"

#include <algorithm>

#include "skills/AdManager.h"

namespace volleyra_app {

void KeepsBannerStrip::OnEnable() {
  held_ = 0;
  if (AdManager* ads = AdManager::singleton.get()) ads->BannerStripChanged.Subscribe(this, &KeepsBannerStrip::Apply);
  Apply();
}

void KeepsBannerStrip::OnDisable() {
  if (AdManager* ads = AdManager::singleton.get()) ads->BannerStripChanged.Unsubscribe(this, &KeepsBannerStrip::Apply);
}

void KeepsBannerStrip::Apply() {
  platform::RectTransform* rt = target.get();
  if (!rt) return;
  const AdManager* ads = AdManager::singleton.get();
  float want = bottom + (ads ? ads->bannerStripHeight() : 0.0f);
  platform::RectTransform* below = clearOf.get();
  platform::Transform* up = rt->transform()->parent();
  platform::RectTransform* parent = up ? platform::RectTransform::Of(up->gameObject()) : nullptr;
  if (below && parent && below->gameObject()->activeInHierarchy()) {
    // The edges are compared on screen, then told in the parent's units, with a small gap.
    const platform::Rect area = parent->worldRect(), other = below->worldRect();
    const float units = parent->rect().height > 0 ? area.height / parent->rect().height : 1.0f;
    // If the parent is 1600 tall on screen and 800 in its own units, units is 2; a top edge 100
    // above its bottom asks for 100 / 2 + 12 = 62.
    if (units > 0) held_ = std::max(held_, (other.y + other.height - area.y) / units + 12);
  }
  want = std::max(want, held_);
  if (rt->offsetMin().y != want) rt->SetOffsetMin({rt->offsetMin().x, want});
}

}  // namespace volleyra_app
