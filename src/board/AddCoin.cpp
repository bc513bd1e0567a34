/*
 * Keeps the pickup's body turning through tweens that restart one another, and on a collected
 * contact raises OnCollision before destroying the object.
 */
#include "board/AddCoin.h"

#include "board/Pickup.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"

namespace Corvane::Volleyra {

void AddCoin::Start() { spin(true); }

// Each finished leg starts the opposite one: Start aims for y -180, the next leg for 1080, then
// -180 again, each lasting rotateDuration.
void AddCoin::spin(bool toFirst) {
  auto* body = render.get();
  if (!body) return;
  const platform::Vector3 target = toFirst ? platform::Vector3(90, -180, 0) : platform::Vector3(90, 1080, 0);
  platform::Ref<AddCoin> self = this;
  // The tween dies with the body, so the chain ends when the pickup goes.
  platform::DOLocalRotate(body->transform(), target, rotateDuration, platform::RotateMode::Fast)
      .OnComplete([self, toFirst] {
        if (AddCoin* coin = self.get()) coin->spin(!toFirst);
      });
}

void AddCoin::OnTriggerEnter2D(platform::Collider2D& other) {
  if (!CollectPickup(*this, other, collected_)) return;
  if (OnCollision.HasSubscribers()) OnCollision.Invoke(this);
  platform::Destroy(gameObject());
}

}  // namespace Corvane::Volleyra
