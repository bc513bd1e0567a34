#include "story/Stone.h"

#include "story/Character.h"

void Stone::SetColor(int c) {
  TintBodyAndHitEffect(c, Renderer.get(), Colors, HitEffectColors, HitEffect.get());
}

void Stone::SpawShakeCam() {
  ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  AttachHitEffectToHero(HitEffect);
  LightTorches();
  Play(Dust);
  Play(LandingSound);
}

void Stone::Hit1_AnimEvent() {
  ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  if (Character* hero = Character::Instantiate.get()) hero->GetHit();
  SetEffectScale(HitEffect.get(), {1, -1, 1});
  Play(HitEffect);
  TurnStep();
  ClearAtk();
  Play(Dust);
  Play(AtkSound);
}

void Stone::DeathShakeCam() {
  ShakeCam(CamDeathShakeDuration, CamDeathShakeStrength, static_cast<float>(CamDeathShakeRandomness), 90);
  Play(Dust);
}

std::vector<std::pair<std::string, size_t>> Stone::ColorLists() const {
  return {{"Colors", Colors.size()}, {"HitEffectColors", HitEffectColors.size()}};
}

const platform::OperationTable* Stone::Operations() const {
  using Op = platform::OperationTable;
  static const Op table{MONSTER_COMMON_OPS(Stone), Op::Op("SpawShakeCam", &Stone::SpawShakeCam),
                        Op::Op("Hit1_AnimEvent", &Stone::Hit1_AnimEvent),
                        Op::Op("DeathShakeCam", &Stone::DeathShakeCam)};
  return &table;
}
