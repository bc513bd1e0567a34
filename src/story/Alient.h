#pragma once
// The alien: drops in with a shriek and strikes twice with its tentacles; the first blow brings
// the next turn, the second lands while that turn is already running.
#include <vector>

#include "platform/render/renderer_base.h"
#include "story/MonsterBehaviour.h"

class Alient : public platform::ComponentOf<Alient, MonsterBehaviour> {
 public:
  float CamShakeDuration0 = 0.6f, CamShakeStrength0 = 0.2f, CamShakeRandomness0 = 90.0f;
  int CamShakeVibra0 = 20;
  float CamShakeDuration1 = 0.25f, CamShakeStrength1 = 0.15f, CamShakeRandomness1 = 90.0f;
  int CamShakeVibra1 = 25;
  float CamShakeDuration2 = 0.3f, CamShakeStrength2 = 0.2f, CamShakeRandomness2 = 90.0f;
  int CamShakeVibra2 = 25;
  platform::Ref<platform::RendererBase> Renderer;
  platform::Ref<platform::AudioSource> ScreamSound;
  platform::Ref<platform::AudioSource> AttackSound;
  std::vector<platform::Color> Colors;
  std::vector<platform::Gradient> HitEffectColors;
  platform::Ref<platform::ParticleSystem> HitEffect;


  void SetColor(int colorInd) override;
  void SpawShakeCam();
  void Hit1_AnimEvent();
  void Hit2_AnimEvent();

  std::vector<std::pair<std::string, size_t>> ColorLists() const override;
  const platform::OperationTable* Operations() const override;
};
