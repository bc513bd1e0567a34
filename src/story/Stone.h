#pragma once
// The stone golem: crashes down, smashes the hero with one fist, and crumbles when it dies.
#include <vector>

#include "platform/render/renderer_base.h"
#include "story/MonsterBehaviour.h"

class Stone : public platform::ComponentOf<Stone, MonsterBehaviour> {
 public:
  float CamShakeDuration = 0.35f, CamShakeStrength = 0.3f, CamShakeRandomness = 90.0f;
  int CamShakeVibra = 25;
  float CamDeathShakeDuration = 1.2f;
  float CamDeathShakeStrength = 0.35f;
  int CamDeathShakeRandomness = 90;
  platform::Ref<platform::ParticleSystem> HitEffect;
  platform::Ref<platform::ParticleSystem> Dust;
  platform::Ref<platform::RendererBase> Renderer;
  std::vector<platform::Color> Colors;
  std::vector<platform::Gradient> HitEffectColors;
  platform::Ref<platform::AudioSource> LandingSound;
  platform::Ref<platform::AudioSource> AtkSound;


  void SetColor(int colorInd) override;
  void SpawShakeCam();
  void Hit1_AnimEvent();
  void DeathShakeCam();

  std::vector<std::pair<std::string, size_t>> ColorLists() const override;
  const platform::OperationTable* Operations() const override;
};
