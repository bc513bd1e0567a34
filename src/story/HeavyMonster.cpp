/*
 * Implements the landing and the single blow as clip events. The landing event attaches the hit
 * effect to the hero, so it should run before the first blow plays that effect.
 */
#include "story/HeavyMonster.h"

#include "story/Character.h"

void HeavyMonster::SetColor(int c) {
  TintBodyAndHitEffect(c, Renderer.get(), Colors, HitEffectColors, HitEffect.get());
}

void HeavyMonster::SpawShakeCam() {
  ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  AttachHitEffectToHero(HitEffect);
  LightTorches();
  Play(LandingSound);
  Play(Dust);
}

void HeavyMonster::Hit1_AnimEvent() {
  ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  if (Character* hero = Character::Instantiate.get()) hero->GetHit();
  // The negative y scale mirrors the effect vertically.
  SetEffectScale(HitEffect.get(), {1, -1, 1});
  Play(HitEffect);
  TurnStep();
  ClearAtk();
  Play(AtkSound);
  Play(Dust);
}

std::vector<std::pair<std::string, size_t>> HeavyMonster::ColorLists() const {
  return {{"Colors", Colors.size()}, {"HitEffectColors", HitEffectColors.size()}};
}
