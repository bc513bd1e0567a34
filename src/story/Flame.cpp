/*
 * Switches a torch's light and particle emission together, starting dark.
 */
#include "story/Flame.h"

void Flame::Start() { Off(); }

void Flame::On() {
  lit_ = true;
  if (platform::Light* l = light.get()) l->gameObject()->SetActive(true);
  if (platform::ParticleSystem* p = particle.get()) {
    p->emission.rateOverTime = 100.0f;
    if (!p->isPlaying()) p->Play();
  }
}

void Flame::Off() {
  lit_ = false;
  if (platform::Light* l = light.get()) l->gameObject()->SetActive(false);
  // Only emission ends; particles already alive burn out, and On resumes by raising the rate.
  if (platform::ParticleSystem* p = particle.get()) p->emission.rateOverTime = 0.0f;
}
