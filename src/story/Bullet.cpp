#include "story/Bullet.h"

#include "platform/render/particle_system.h"
#include "story/AutoDestroy.h"
#include "story/CameraManager.h"
#include "story/EffectPool.h"

using platform::Vector3;

void Bullet::Start() { isDone = false; }

void Bullet::Update() {
  if (isDone) return;
  Enermy* target = Target.get();
  if (!target) {
    // The fight it was fired in is over: nothing to hit, so the shot goes.
    Vanish();
    return;
  }
  Vector3 p = Vector3::MoveTowards(transform()->position(), target->centerPosition(),
                                   speed * platform::Time::deltaTime());
  transform()->SetPosition(p);
}

void Bullet::FixedUpdate() {
  Enermy* target = Target.get();
  if (isDone || !target) return;
  if (Vector3::Distance(target->centerPosition(), transform()->position()) >= 1.0f) return;
  isDone = true;
  if (platform::GameObject* fx = ImpactEff.get())
    EffectPool::Play(*fx, transform()->position(), fx->transform()->rotation());
  if (CameraManager* cam = CameraManager::Instantiate.get())
    cam->ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  target->GetHit.Invoke();
  Land();
}

void Bullet::Land() {
  platform::Transform* parent = transform()->parent();
  if (!parent) {
    platform::Destroy(gameObject());
    return;
  }
  // The trails are handed to the copy's root and stop emitting: what they left in the air fades
  // there while the root is kept for kTrailSeconds; the projectile itself goes now.
  const platform::Transform::ChildList children = transform()->children();
  for (platform::Transform* child : children) {
    auto* trail = child->gameObject()->GetComponent<platform::ParticleSystem>();
    if (!trail) continue;
    child->SetParent(parent, true);
    trail->Stop();
  }
  platform::Destroy(gameObject());
  // Timed like the impact effects, so that leaving the fight clears it with them.
  parent->gameObject()->AddComponent<AutoDestroy>()->Time = kTrailSeconds;
}

void Bullet::Vanish() {
  isDone = true;
  // The trail rides on the flyer itself, so the copy's root has nothing left to show.
  if (platform::Transform* parent = transform()->parent())
    platform::Destroy(parent->gameObject());
  else
    platform::Destroy(gameObject());
}
