#pragma once
// The hero: fires one homing projectile at the enemy for every destroyed brick and every bomb or
// laser that goes off, reels under the monster's blows, falls on a loss, wins when the monster's
// death clip ends, and keeps a glowing weapon and an aura tinted by the level's colour.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/gradient.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer_base.h"

class Character : public platform::ComponentOf<Character> {
 public:
  platform::Ref<platform::Animator> Anim;
  static inline platform::Ref<Character> Instantiate;

  platform::Ref<platform::RendererBase> Weapond;
  float weapondIntensityMax = 4.0f;
  float weapondIntensityMin = 0.6f;
  float weapondIntensityDuration = 0.15f;
  platform::Color WeapondGrowColor{1.0f, 0.75f, 0.3f, 1.0f};
  // The projectile template; its first child carries the Bullet component.
  platform::Ref<platform::GameObject> Bullet;
  platform::Ref<platform::Transform> SpawBullerPos;

  platform::Ref<platform::ParticleSystem> HealthEffect;
  platform::Ref<platform::Transform> SpawGetHitEffPos;
  platform::Ref<platform::Transform> CenterPoint;
  std::vector<platform::Gradient> HealthEffectColors;
  platform::Ref<platform::AudioSource> HealthSound;

  void Awake() override;
  void Update() override;

  void SetHealthColor(int ind);
  void GetReady();
  void GetHit();
  void Death();
  void Win();
  void StartFire(bool isPlay);
  void Fire();
  void weapondGlowOn();
  void weapondGlowOff(int delay);
  void StandUp();
  // Sets a trigger of the hero's animation controller ("StandUp", "Dead", ...).
  void SetAnimTrigger(std::string_view trigger);

  // The last trigger set, for the screens and tests that follow the hero's state.
  const std::string& lastTrigger() const { return lastTrigger_; }
  float weapondIntensity() const { return weapondIntensityCurrent; }
  float weapondTarget() const { return weapondIntensityTarget; }
  platform::Vector3 centerPosition() const;

  const platform::OperationTable* Operations() const override;

 private:
  platform::Async glowOffAfter(int delay);

  float weapondIntensityCurrent = 0;
  float weapondIntensityTarget = 0;
  std::string lastTrigger_;
};
