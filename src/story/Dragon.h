/*
 * Declares the dragon's scene references, glide times, shake settings and colour lists on top of
 * MonsterBehaviour. Awake and Start put the body in place and launch the first glide, and the
 * remaining steps are handlers called by name through Operations.
 */
#pragma once
// The dragon: glides in from afar, lands with a scream that lights the torches, glides to its
// fighting spot and attacks with fire breath.
#include <vector>

#include "platform/render/renderer_base.h"
#include "story/MonsterBehaviour.h"

class Dragon : public platform::ComponentOf<Dragon, MonsterBehaviour> {
 public:
  // Awake moves Body here, which makes it the starting point of the glide to Step1.
  platform::Ref<platform::Transform> SpawPos;
  platform::Ref<platform::Transform> Step1;
  platform::Ref<platform::Transform> Step2;
  platform::Ref<platform::Transform> Body;
  float step1Dur = 1.5f;
  float step2Dur = 1.0f;
  float ScreamCamShakeDuration = 0.8f, ScreamCamShakeStrength = 0.25f, ScreamCamShakeRandomness = 90.0f;
  int ScreamCamShakeVibra = 20;
  float LandingCamShakeDuration = 0.4f, LandingCamShakeStrength = 0.4f, LandingCamShakeRandomness = 90.0f;
  int LandingCamShakeVibra = 25;
  platform::Ref<platform::ParticleSystem> Dust;
  platform::Ref<platform::ParticleSystem> Fire;
  // Start attaches this to the hero, so it is not tied to the dragon's own movement.
  platform::Ref<platform::ParticleSystem> HitEffect;
  platform::Ref<platform::RendererBase> Renderer;
  // Entry 0 is not applied by SetColor but still takes up a place: colour index 1 reads the second
  // entry.
  std::vector<platform::Color> Colors;
  std::vector<platform::Gradient> HitEffectColors;
  std::vector<platform::Gradient> FireColors;
  platform::Ref<platform::AudioSource> WingSound;
  platform::Ref<platform::AudioSource> Firebreath;
  platform::Ref<platform::AudioSource> Landing;

  void Awake() override;
  void Start() override;

  void SetColor(int colorInd) override;
  void Flapping();
  void FireBreath();
  void LandingSound();
  void Scream();
  void PlayDust();
  void PlayFire();
  void HitCharacter();
  void StopFire();
  void GoStep2();
  void StartGame();

  std::vector<std::pair<std::string, size_t>> ColorLists() const override;
  const platform::OperationTable* Operations() const override;
};
