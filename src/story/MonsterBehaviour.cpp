/*
 * Turns the Enermy core's two events into animation, damage and board turns. Attack arms
 * turnStepDue_ and raises "Atk"; TurnStep uses the flag up and moves the board on; ClearAtk lowers
 * "Atk" unless another step is already due. GetHit takes health from the core, and Finish reports
 * the win to the hero. The colouring and effect helpers below serve the concrete monsters.
 */
#include "story/MonsterBehaviour.h"

#include "board/GameManager.h"
#include "story/CameraManager.h"
#include "story/Character.h"

using Corvane::Volleyra::GameManager;

platform::Animator* MonsterBehaviour::anim() const {
  ::Enermy* e = Enermy.get();
  return e ? e->Anim.get() : nullptr;
}

void MonsterBehaviour::SubscribeToEnermy() {
  if (::Enermy* e = Enermy.get()) {
    e->Attack.Subscribe(this, &MonsterBehaviour::Attack);
    e->GetHit.Subscribe(this, &MonsterBehaviour::GetHit);
  }
}

void MonsterBehaviour::Attack() {
  ::Enermy* e = Enermy.get();
  if (!e || e->Health <= 0) return;
  turnStepDue_ = true;
  if (platform::Animator* a = anim()) a->SetBool("Atk", true);
}

void MonsterBehaviour::GetHit() {
  ::Enermy* e = Enermy.get();
  if (!e || e->Health <= 0) return;
  platform::Animator* a = anim();
  // Starting at time 0 replays the reaction for each hit, even in the middle of the last one. With
  // Health 1, "GetHit" is requested, Health drops to 0 and "Death" replaces it at once.
  if (a) a->Play("GetHit", 0, 0.0f);
  e->Health -= 1;
  if (e->Health <= 0 && a) a->Play("Death", 0, 0.0f);
}

void MonsterBehaviour::Finish() {
  if (Character* hero = Character::Instantiate.get()) hero->Win();
}

void MonsterBehaviour::TurnStep() {
  if (!turnStepDue_) return;
  // Cleared before the board is called, so an Attack raised from inside NextTurn or StartGame can
  // arm the flag again without being wiped out here.
  turnStepDue_ = false;
  ++turnSteps_;
  GameManager* gm = GameManager::Instantiate.get();
  if (!gm) return;
  if (gm->IsStarted) gm->NextTurn();
  else gm->StartGame();
}

void MonsterBehaviour::ClearAtk() {
  // A volley that ended while this attack was still playing after its blow asked for the next
  // one: it plays when this one is over, or that turn would never come.
  if (turnStepDue_) return;
  if (platform::Animator* a = anim()) a->SetBool("Atk", false);
}

void MonsterBehaviour::ShakeCam(float duration, float strength, float randomness, int vibrato) {
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->ShakeCam(duration, strength, randomness, vibrato);
}

void MonsterBehaviour::LightTorches() {
  if (CameraManager* cam = CameraManager::Instantiate.get()) cam->FlameOn();
}

void MonsterBehaviour::AttachHitEffectToHero(platform::Ref<platform::ParticleSystem>& effect) {
  platform::ParticleSystem* tmpl = effect.get();
  Character* hero = Character::Instantiate.get();
  if (!tmpl || !hero) return;
  platform::Transform* at = hero->SpawGetHitEffPos.get() ? hero->SpawGetHitEffPos.get() : hero->transform();
  // `effect` is overwritten, so on a second call with it the template is the copy made by the
  // first. The new copy must therefore exist before the old one is destroyed.
  effect = platform::Instantiate(*tmpl, at->position(), tmpl->transform()->rotation(), at);
  if (platform::GameObject* old = attachedEffect_.get()) platform::Destroy(old);
  attachedEffect_ = effect ? effect->gameObject() : nullptr;
}

void MonsterBehaviour::OnDestroy() {
  if (platform::GameObject* fx = attachedEffect_.get()) platform::Destroy(fx);
}

void MonsterBehaviour::TintHitEffect(platform::ParticleSystem* effect, const platform::Gradient& g) {
  auto tint = [&g](platform::ParticleSystem* ps) {
    if (!ps) return;
    ps->customData.enabled = true;
    ps->customData.SetMode(platform::ParticleSystemCustomData::Custom1, platform::ParticleSystemCustomDataMode::Color);
    ps->customData.SetColor(platform::ParticleSystemCustomData::Custom1, platform::MinMaxGradient(g));
  };
  if (!effect) return;
  tint(effect);
  // A first child without a particle system gives null, which tint skips.
  if (effect->transform()->childCount() > 0)
    tint(effect->transform()->GetChild(0)->gameObject()->GetComponent<platform::ParticleSystem>());
}

void MonsterBehaviour::SetEffectScale(platform::ParticleSystem* effect, platform::Vector3 s) {
  if (effect) effect->transform()->SetLocalScale(s);
}

void MonsterBehaviour::Play(const platform::Ref<platform::ParticleSystem>& ps) {
  if (platform::ParticleSystem* p = ps.get()) p->Play();
}

void MonsterBehaviour::Play(const platform::Ref<platform::AudioSource>& audio) {
  if (platform::AudioSource* a = audio.get()) a->Play();
}

void MonsterBehaviour::TintBodyAndHitEffect(int c, platform::RendererBase* body, const std::vector<platform::Color>& colors,
                                            const std::vector<platform::Gradient>& hitEffectColors,
                                            platform::ParticleSystem* hitEffect) {
  if (c != 0 && body)
    if (const platform::Color* col = At(colors, c, "Colors"))
      if (platform::MaterialPtr m = body->materialAt(1)) {
        m->SetColor("_EmissionColor", *col);
        m->EnableKeyword("_EMISSION");
      }
  // The two tints can use different indices: with c = 2 in a fight of index 1, the body takes
  // colors[2] and the hit effect hitEffectColors[1]. When Start makes the call, both come from the
  // core and agree.
  int hitIndex = Enermy ? Enermy->SetCorlorIndex : c;
  if (const platform::Gradient* g = At(hitEffectColors, hitIndex, "HitEffectColors")) TintHitEffect(hitEffect, *g);
}

void MonsterBehaviour::Start() {
  SubscribeToEnermy();
  if (Enermy) SetColor(Enermy->SetCorlorIndex);
}
