#pragma once
// What the rhinoceros and the stone golem share: both land heavily (a camera shake, dust, the
// torches lit) and strike the hero in a single blow with a shake, tinting their body and hit
// effect the same way.
#include <vector>

#include "platform/render/renderer_base.h"
#include "story/MonsterBehaviour.h"

class HeavyMonster : public MonsterBehaviour {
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
  // Clip events: the landing and the blow.
  void SpawShakeCam();
  void Hit1_AnimEvent();

  std::vector<std::pair<std::string, size_t>> ColorLists() const override;
};
