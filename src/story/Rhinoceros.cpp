#include "story/Rhinoceros.h"

#include "story/Character.h"

void Rhinoceros::SetColor(int c) {
  TintBodyAndHitEffect(c, Renderer.get(), Colors, HitEffectColors, HitEffect.get());
}

void Rhinoceros::SpawShakeCam() {
  ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  AttachHitEffectToHero(HitEffect);
  LightTorches();
  Play(LandingSound);
  Play(Dust);
}

void Rhinoceros::Hit1_AnimEvent() {
  ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  if (Character* hero = Character::Instantiate.get()) hero->GetHit();
  SetEffectScale(HitEffect.get(), {1, -1, 1});
  Play(HitEffect);
  TurnStep();
  ClearAtk();
  Play(AtkSound);
  Play(Dust);
}

std::vector<std::pair<std::string, size_t>> Rhinoceros::ColorLists() const {
  return {{"Colors", Colors.size()}, {"HitEffectColors", HitEffectColors.size()}};
}

const platform::OperationTable* Rhinoceros::Operations() const {
  using Op = platform::OperationTable;
  static const Op table{MONSTER_COMMON_OPS(Rhinoceros), Op::Op("SpawShakeCam", &Rhinoceros::SpawShakeCam),
                        Op::Op("Hit1_AnimEvent", &Rhinoceros::Hit1_AnimEvent)};
  return &table;
}
