/*
 * Moves Body through two tweened glides and supplies the handlers that run around them. Start
 * sends Body to Step1 and sets the FlyFlame trigger on arrival; GoStep2 sends it on to Step2 and
 * calls Attack when it gets there. The handlers for sound, dust, shake, fire and damage are
 * published by name in the table that Operations returns.
 */
#include "story/Dragon.h"

#include "platform/tween/transform_tweens.h"
#include "story/Character.h"

void Dragon::Awake() {
  if (Body && SpawPos) Body->SetPosition(SpawPos->position());
}

void Dragon::Start() {
  // First glide; its end starts the landing clips.
  if (Body && Step1) {
    // The callback runs when the glide ends, step1Dur later, so it captures a Ref and checks it
    // then instead of relying on a raw this.
    platform::Ref<Dragon> self(this);
    platform::DOMove(Body.get(), Step1->position(), step1Dur).OnComplete([self] {
      if (Dragon* d = self.get())
        if (platform::Animator* a = d->anim()) a->SetTrigger("FlyFlame");
    });
  }
  if (Enermy) SubscribeToEnermy();
  AttachHitEffectToHero(HitEffect);
  // The colour is read once here, so SetCorlorIndex has to be set on the enemy before Start runs.
  if (Enermy) SetColor(Enermy->SetCorlorIndex);
}

void Dragon::SetColor(int c) {
  // Index 0 keeps the material's own emission; the two particle gradients below are still looked
  // up for 0.
  if (c != 0)
    if (platform::RendererBase* r = Renderer.get())
      if (const platform::Color* col = At(Colors, c, "Colors")) r->material()->SetColor("_EmissionColor", *col);
  // The enemy's own index wins over c for the hit effect, and c counts only when there is no
  // enemy.
  int hitIndex = Enermy ? Enermy->SetCorlorIndex : c;
  if (const platform::Gradient* g = At(HitEffectColors, hitIndex, "HitEffectColors")) TintHitEffect(HitEffect.get(), *g);
  if (platform::ParticleSystem* fire = Fire.get())
    if (const platform::Gradient* g = At(FireColors, c, "FireColors")) {
      fire->colorOverLifetime.enabled = true;
      fire->colorOverLifetime.color = platform::MinMaxGradient(*g);
    }
}

void Dragon::Flapping() { Play(WingSound); }
void Dragon::FireBreath() { Play(Firebreath); }
void Dragon::LandingSound() { Play(Landing); }

void Dragon::Scream() {
  ShakeCam(ScreamCamShakeDuration, ScreamCamShakeStrength, ScreamCamShakeRandomness, ScreamCamShakeVibra);
  LightTorches();
  Play(Fire);
}

void Dragon::PlayDust() {
  Play(Dust);
  ShakeCam(LandingCamShakeDuration, LandingCamShakeStrength, LandingCamShakeRandomness, LandingCamShakeVibra);
}

void Dragon::PlayFire() {
  ShakeCam(ScreamCamShakeDuration, ScreamCamShakeStrength, ScreamCamShakeRandomness, ScreamCamShakeVibra);
  Play(Fire);
  TurnStep();
}

void Dragon::HitCharacter() {
  // Without a hero the damage is skipped, but the effect still plays.
  if (Character* hero = Character::Instantiate.get()) hero->GetHit();
  Play(HitEffect);
}

void Dragon::StopFire() {
  if (platform::ParticleSystem* f = Fire.get()) f->Stop();
  ClearAtk();
}

void Dragon::GoStep2() {
  // Attack is called only from the end of this glide, so without Body or Step2 this step starts no
  // attack.
  if (!Body || !Step2) return;
  platform::Ref<Dragon> self(this);
  platform::DOMove(Body.get(), Step2->position(), step2Dur).OnComplete([self] {
    if (Dragon* d = self.get()) d->Attack();
  });
}

void Dragon::StartGame() {}

std::vector<std::pair<std::string, size_t>> Dragon::ColorLists() const {
  return {{"Colors", Colors.size()}, {"HitEffectColors", HitEffectColors.size()}, {"FireColors", FireColors.size()}};
}

const platform::OperationTable* Dragon::Operations() const {
  using Op = platform::OperationTable;
  // Built on the first call and shared by all dragons, so the returned pointer stays valid. Each
  // string is separate from the method it names: renaming a method leaves its published name
  // unchanged.
  static const Op table{MONSTER_COMMON_OPS(Dragon),
                        Op::Op("Flapping", &Dragon::Flapping),
                        Op::Op("FireBreath", &Dragon::FireBreath),
                        Op::Op("LandingSound", &Dragon::LandingSound),
                        Op::Op("Scream", &Dragon::Scream),
                        Op::Op("PlayDust", &Dragon::PlayDust),
                        Op::Op("PlayFire", &Dragon::PlayFire),
                        Op::Op("HitCharacter", &Dragon::HitCharacter),
                        Op::Op("StopFire", &Dragon::StopFire),
                        Op::Op("GoStep2", &Dragon::GoStep2),
                        Op::Op("StartGame", &Dragon::StartGame)};
  return &table;
}
