/*
 * Answers the alien's named animation events with sound, camera shake and damage. The entrance
 * attaches HitEffect to the hero, and both blows then replay that one effect. The blows differ in
 * how they end: the first calls TurnStep, the second ClearAtk.
 */
#include "story/Alient.h"

#include "story/Character.h"

void Alient::SetColor(int c) {
  TintBodyAndHitEffect(c, Renderer.get(), Colors, HitEffectColors, HitEffect.get());
}

void Alient::SpawShakeCam() {
  Play(ScreamSound);
  ShakeCam(CamShakeDuration0, CamShakeStrength0, CamShakeRandomness0, CamShakeVibra0);
  LightTorches();
  AttachHitEffectToHero(HitEffect);
}

void Alient::Hit1_AnimEvent() {
  Play(AttackSound);
  ShakeCam(CamShakeDuration1, CamShakeStrength1, CamShakeRandomness1, CamShakeVibra1);
  if (Character* hero = Character::Instantiate.get()) hero->GetHit();
  // The scale is set before each play because both blows share the effect; here it is flipped
  // vertically, and Hit2_AnimEvent turns it back.
  SetEffectScale(HitEffect.get(), {1, -1, 1});
  Play(HitEffect);
  TurnStep();
}

void Alient::Hit2_AnimEvent() {
  Play(AttackSound);
  ShakeCam(CamShakeDuration2, CamShakeStrength2, CamShakeRandomness2, CamShakeVibra2);
  if (Character* hero = Character::Instantiate.get()) hero->GetHit();
  SetEffectScale(HitEffect.get(), {1, 1, 1});
  Play(HitEffect);
  ClearAtk();
}

std::vector<std::pair<std::string, size_t>> Alient::ColorLists() const {
  return {{"Colors", Colors.size()}, {"HitEffectColors", HitEffectColors.size()}};
}

const platform::OperationTable* Alient::Operations() const {
  using Op = platform::OperationTable;
  // The names are looked up as strings, so renaming a method means keeping its entry in step.
  static const Op table{MONSTER_COMMON_OPS(Alient), Op::Op("SpawShakeCam", &Alient::SpawShakeCam),
                        Op::Op("Hit1_AnimEvent", &Alient::Hit1_AnimEvent),
                        Op::Op("Hit2_AnimEvent", &Alient::Hit2_AnimEvent)};
  return &table;
}
