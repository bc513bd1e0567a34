/*
 * Colours its mesh at start and, on a contact that CollectPickup accepts, tells subscribers and
 * then destroys its own object.
 */
#include "board/X2Damage.h"

#include "board/Pickup.h"
#include "platform/render/mesh_renderer.h"

namespace Corvane::Volleyra {

void X2Damage::Start() {
  if (auto* r = renderer.get()) {
    auto m = r->material();
    m->EnableKeyword("_EMISSION");
    m->SetColor("_BaseColor", X2BaseColor);
    m->SetColor("_EmissionColor", X2EmissionColor);
  }
}

void X2Damage::OnTriggerEnter2D(platform::Collider2D& other) {
  if (!CollectPickup(*this, other, collected_)) return;
  // Raised before Destroy, so handlers receive the pickup first.
  if (OnCollision.HasSubscribers()) OnCollision.Invoke(this);
  platform::Destroy(gameObject());
}

}  // namespace Corvane::Volleyra
