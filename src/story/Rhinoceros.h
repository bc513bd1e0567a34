#pragma once
// The rhinoceros: lands heavily, then charges with its horn in a single blow.
#include <vector>

#include "platform/render/renderer_base.h"
#include "story/MonsterBehaviour.h"

class Rhinoceros : public platform::ComponentOf<Rhinoceros, MonsterBehaviour> {
 public:
  float CamShakeDuration = 0.35f, CamShakeStrength = 0.3f, CamShakeRandomness = 90.0f;
  int CamShakeVibra = 25;
  platform::Ref<platform::RendererBase> Renderer;
  platform::Ref<platform::ParticleSystem> HitEffect;
  platform::Ref<platform::ParticleSystem> Dust;
  std::vector<platform::Gradient> HitEffectColors;
  std::vector<platform::Color> Colors;
  platform::Ref<platform::AudioSource> LandingSound;
  platform::Ref<platform::AudioSource> AtkSound;


  void SetColor(int colorInd) override;
  void SpawShakeCam();
  void Hit1_AnimEvent();


  std::vector<std::pair<std::string, size_t>> ColorLists() const override;
  const platform::OperationTable* Operations() const override;
};
