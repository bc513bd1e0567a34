#include "story/Bullet.h"

#include "story/CameraManager.h"

using platform::Vector3;

void Bullet::Start() { isDone = false; }

void Bullet::Update() {
  Enermy* target = Target.get();
  if (!target || isDone) return;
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
    platform::Instantiate(*fx, transform()->position(), fx->transform()->rotation());
  if (CameraManager* cam = CameraManager::Instantiate.get())
    cam->ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  target->GetHit.Invoke();
  // The template copy lingers so its trails can fade.
  if (platform::Transform* parent = transform()->parent()) platform::Destroy(parent->gameObject(), 7.0f);
  platform::Destroy(gameObject());
}
