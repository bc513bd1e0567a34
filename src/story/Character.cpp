/*
 * Plays the hero's part in a fight through the animator, the projectiles, the weapon glow and the
 * aura. Glow requests only change a target intensity; Update eases the current value toward it and
 * writes the result to the weapon's material. Fire hands each shot the enemy that is current at
 * that moment, and Death and Win pass the outcome on to the board, with Win also reporting to the
 * level data and the screens.
 */
#include "story/Character.h"

#include "board/GameManager.h"
#include "story/Bullet.h"
#include "story/DataManager.h"
#include "screens/UIManager.h"

using Corvane::Volleyra::GameManager;

namespace {

// Eases between a and b with weight t*t*(3-2t), which is flat at both ends; t = 0.15 gives a
// weight of about 0.061.
float SmoothStep(float a, float b, float t) {
  t = platform::Mathf::Clamp01(t);
  float s = t * t * (3.0f - 2.0f * t);
  return b * s + a * (1.0f - s);
}

void SetCustomGradient(platform::ParticleSystem* ps, const platform::Gradient& g) {
  if (!ps) return;
  ps->customData.enabled = true;
  ps->customData.SetMode(platform::ParticleSystemCustomData::Custom1, platform::ParticleSystemCustomDataMode::Color);
  ps->customData.SetColor(platform::ParticleSystemCustomData::Custom1, platform::MinMaxGradient(g));
}

}  // namespace

void Character::Awake() {
  Instantiate = this;
  // Current and target start equal, so the weapon wakes dim and steady, with no fade.
  weapondIntensityCurrent = weapondIntensityMin;
  weapondIntensityTarget = weapondIntensityMin;
}

const platform::OperationTable* Character::Operations() const {
  // Built on the first call and shared by every instance; being static, it stays valid after the
  // return.
  static const platform::OperationTable table{
      platform::OperationTable::Op("GetReady", &Character::GetReady),
      platform::OperationTable::Op("GetHit", &Character::GetHit),
      platform::OperationTable::Op("Fire", &Character::Fire),
      platform::OperationTable::Op("StandUp", &Character::StandUp),
      platform::OperationTable::Op("weapondGlowOn", &Character::weapondGlowOn),
  };
  return &table;
}

void Character::Update() {
  // weapondIntensityDuration is used as the blend factor of one frame's step, not as a time in
  // seconds. At the defaults, a step from 0.6 toward 4.0 reaches about 0.81, and later steps
  // shrink as the gap closes.
  weapondIntensityCurrent = SmoothStep(weapondIntensityCurrent, weapondIntensityTarget, weapondIntensityDuration);
  if (platform::RendererBase* r = Weapond.get()) {
    if (platform::MaterialPtr m = r->material()) {
      float k = weapondIntensityCurrent;
      m->SetColor("_EmissionColor", {WeapondGrowColor.r * k, WeapondGrowColor.g * k, WeapondGrowColor.b * k, 1.0f});
      m->EnableKeyword("_EMISSION");
    }
  }
}

platform::Vector3 Character::centerPosition() const {
  if (platform::Transform* t = CenterPoint.get()) return t->position();
  return transform()->position();
}

void Character::SetHealthColor(int ind) {
  // HealthEffectColors needs one gradient per colour index. An index outside it is logged and the
  // aura keeps its previous tint.
  if (ind < 0 || ind >= static_cast<int>(HealthEffectColors.size())) {
    platform::Debug::LogError("Character.SetHealthColor: no aura colour for colour index " + std::to_string(ind));
    return;
  }
  platform::ParticleSystem* aura = HealthEffect.get();
  if (!aura) return;
  const platform::Gradient& g = HealthEffectColors[ind];
  SetCustomGradient(aura, g);
  // Tints up to four direct children along with the aura itself; a child without a particle system
  // is skipped by the null check in SetCustomGradient.
  for (int i = 0; i < 4 && i < aura->transform()->childCount(); ++i)
    SetCustomGradient(aura->transform()->GetChild(i)->gameObject()->GetComponent<platform::ParticleSystem>(), g);
}

void Character::GetReady() {
  if (platform::Animator* a = Anim.get()) a->SetFloat("ReadySpeed", 1.0f);
}

void Character::GetHit() {
  platform::Animator* a = Anim.get();
  if (!a) return;
  // A blow still in flight must not raise a fallen or celebrating hero back to its feet.
  platform::AnimatorStateInfo now = a->GetCurrentAnimatorStateInfo(0);
  if (now.IsName("Death") || now.IsName("Win")) return;
  // Starts the clip from time 0, so a second blow during the reel restarts it.
  a->Play("Char_GetHit", 0, 0.0f);
}

void Character::Death() {
  SetAnimTrigger("Dead");
  if (GameManager* gm = GameManager::Instantiate.get()) {
    gm->IsStarted = false;
    gm->ResetGame();
  }
}

void Character::Win() {
  SetAnimTrigger("Win");
  // The pass is recorded, and any unlock event raised, before the win screen opens and the board
  // resets.
  if (DataManager* data = DataManager::Instantiate.get()) data->SubmitPassLv();
  if (auto* ui = Corvane::Volleyra::UIManager::Instantiate.get()) ui->DisplayWin(true);
  if (GameManager* gm = GameManager::Instantiate.get()) gm->ResetGame();
}

void Character::StartFire(bool isPlay) {
  if (platform::Animator* a = Anim.get()) a->SetBool("Atk", isPlay);
  // Only stopping touches the glow here, dimming it after 500 ms; Fire is what raises it.
  if (!isPlay) weapondGlowOff(500);
}

void Character::Fire() {
  weapondGlowOn();
  SetAnimTrigger("Fire");
  platform::GameObject* tmpl = Bullet.get();
  if (!tmpl) return;
  // Without a muzzle point the shot leaves from the hero's own transform.
  platform::Transform* at = SpawBullerPos.get() ? SpawBullerPos.get() : transform();
  platform::GameObject* shot = platform::Instantiate(*tmpl, at->position(), at->rotation());
  if (!shot || shot->transform()->childCount() == 0) return;
  // The leading :: is needed because the member named Bullet hides the class of that name. With no
  // current enemy the Target stays null, and the projectile removes itself on its next Update.
  if (auto* b = shot->transform()->GetChild(0)->gameObject()->GetComponent<::Bullet>()) {
    DataManager* data = DataManager::Instantiate.get();
    b->Target = data ? data->CurrentEnermy : platform::Ref<Enermy>();
  }
}

void Character::weapondGlowOn() { weapondIntensityTarget = weapondIntensityMax; }

void Character::weapondGlowOff(int delay) { glowOffAfter(delay); }

platform::Async Character::glowOffAfter(int delay) {
  // The hero may be destroyed during the wait, so the coroutine holds a Ref and checks it before
  // touching any member.
  platform::Ref<Character> self(this);
  co_await platform::Delay(delay);
  // Each pending wait simply sets the minimum when it ends, even if firing started again.
  if (Character* hero = self.get()) hero->weapondIntensityTarget = hero->weapondIntensityMin;
}

void Character::StandUp() {
  SetAnimTrigger("StandUp");
  if (HealthEffect) HealthEffect->Play();
}

void Character::SetAnimTrigger(std::string_view trigger) {
  // Recorded even when there is no animator, so lastTrigger() still follows the hero's state.
  lastTrigger_ = std::string(trigger);
  if (platform::Animator* a = Anim.get()) a->SetTrigger(trigger);
}
