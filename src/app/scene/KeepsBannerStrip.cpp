#include "app/scene/KeepsBannerStrip.h"

#include "skills/AdManager.h"

namespace volleyra_app {

void KeepsBannerStrip::LateUpdate() {
  platform::RectTransform* rt = target.get();
  if (!rt) return;
  const AdManager* ads = AdManager::singleton.get();
  const float want = bottom + (ads ? ads->bannerStripHeight() : 0.0f);
  if (rt->offsetMin().y != want) rt->SetOffsetMin({rt->offsetMin().x, want});
}

}  // namespace volleyra_app
