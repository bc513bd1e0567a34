#include "app/scene/KeepsBannerStrip.h"

#include "skills/AdManager.h"

namespace volleyra_app {

void KeepsBannerStrip::OnEnable() {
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
  const float want = bottom + (ads ? ads->bannerStripHeight() : 0.0f);
  if (rt->offsetMin().y != want) rt->SetOffsetMin({rt->offsetMin().x, want});
}

}  // namespace volleyra_app
