#include "board/SimpleTween.h"

namespace Corvane::Utils {

using platform::Vector3;

void SimpleTween::DOMove(platform::Transform* transform, Vector3 startPosition, Vector3 endposition, float time,
                         float delay) {
  if (!transform) return;
  // The routine needs a behaviour on the moved object; the transform serves when there is no other.
  platform::Component* runner = transform;
  for (const auto& c : transform->gameObject()->components()) {
    if (c.get() != transform && !c->isDestroyed()) {
      runner = c.get();
      break;
    }
  }
  runner->StartCoroutine(doMove(transform, startPosition, endposition, time, delay));
}

platform::Routine SimpleTween::doMove(platform::Ref<platform::Transform> transform, Vector3 startPosition,
                                      Vector3 endposition, float time, float delay) {
  co_await platform::WaitForSeconds(delay);
  if (!transform) co_return;
  transform->SetPosition(startPosition);
  float elapsed = 0.0f;
  while (elapsed < time) {
    elapsed += platform::Time::deltaTime();
    float f = platform::Mathf::Clamp01(elapsed / time);
    transform->SetPosition(startPosition + (endposition - startPosition) * f);
    co_await platform::NextFrame();
    if (!transform) co_return;
  }
  transform->SetPosition(endposition);
}

}  // namespace Corvane::Utils
