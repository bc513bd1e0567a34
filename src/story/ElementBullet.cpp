/*
 * Flies a projectile to its Target frame by frame in Update, while FixedUpdate tests for arrival.
 * The first physics step that finds it under 1 unit away sets landed_, which stops both methods,
 * then plays the impact, shakes the camera and hits the target.
 */
#include "story/ElementBullet.h"

#include "story/CameraManager.h"
#include "story/EffectPool.h"
#include "story/Character.h"
#include "story/Enermy.h"

using platform::Vector3;

void ElementBullet::Start() { platform::Destroy(gameObject(), 7.0f); }

void ElementBullet::Update() {
  Character* target = Target.get();
  // Without a target the projectile stays where it is.
  if (!target || landed_) return;
  transform()->SetPosition(
      Vector3::MoveTowards(transform()->position(), target->centerPosition(), speed * platform::Time::deltaTime()));
}

void ElementBullet::FixedUpdate() {
  Character* target = Target.get();
  if (!target || landed_) return;
  // MoveTowards stops at its goal instead of passing it, so a fast projectile cannot jump over
  // this radius.
  if (Vector3::Distance(target->centerPosition(), transform()->position()) >= 1.0f) return;
  landed_ = true;
  if (ColorInd >= 0 && ColorInd < static_cast<int>(ImpactEff.size()))
    if (platform::GameObject* fx = ImpactEff[ColorInd].get()) {
      if (platform::GameObject* copy =
              EffectPool::Play(*fx, transform()->position(), platform::Quaternion::Euler(ImpRotation)))
        copy->transform()->SetLocalScale(Vector3::one());
    }
  if (CameraManager* cam = CameraManager::Instantiate.get())
    cam->ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  target->GetHit();
  platform::Destroy(gameObject());
}

void ElementBullet::ChangeColor(int c) {
  // A bad index returns before ColorInd changes, so the impact effect still matches the colour
  // last applied.
  if (c < 0 || c >= static_cast<int>(colors.size())) {
    platform::Debug::LogError("ElementBullet.colors: no entry for colour index " + std::to_string(c));
    return;
  }
  ColorInd = c;
  platform::Color col = colors[c];
  if (auto* p = Beam.get()) p->main.startColor = platform::MinMaxGradient(col);
  if (auto* p = Circle.get()) p->main.startColor = platform::MinMaxGradient(col);
  for (platform::ParticleSystemRenderer* r : {Particle.get(), Rock.get(), Ball.get()}) {
    if (!r) continue;
    // Shared on purpose: every projectile made afterwards carries the level's colour.
    if (platform::MaterialPtr m = r->sharedMaterial()) {
      m->SetColor("_EmissionColor", col);
      m->EnableKeyword("_EMISSION");
    }
  }
  if (auto* l = pLight.get()) l->color = col;
}
