/*
 * Start begins the first countdown and OnEnable later ones; started_ keeps the enable before Start
 * from beginning a second.
 */
#include "story/AutoDestroy.h"

#include "story/EffectPool.h"

void AutoDestroy::Start() {
  started_ = true;
  StartCoroutine(Expire());
}

void AutoDestroy::OnEnable() {
  if (started_) StartCoroutine(Expire());  // handed out again by the pool
}

platform::Routine AutoDestroy::Expire() {
  co_await platform::WaitForSeconds(Time);
  if (!EffectPool::Return(*gameObject())) platform::Destroy(gameObject());
}
