/*
 * Routes each voice call to one of two backends, so a run can begin silent and gain real sound
 * later. Play picks the backend by whether Start has succeeded, and the id it returns carries that
 * choice into later calls.
 */
#include "platform/audio/gesture_audio_backend.h"

#include "platform/core/log.h"

namespace platform {

bool GestureAudioBackend::Start() {
  // A failed open is remembered, so further calls return false without trying or logging again.
  if (real_ || failed_) return real_ != nullptr;
  std::string why;
  real_ = CreateOpenALBackend(&why);
  if (!real_) {
    failed_ = true;
    Debug::Log("audio: " + why + "; playing silently");
    return false;
  }
  // A volume set before the device existed takes effect here.
  real_->SetMasterVolume(master_);
  return true;
}

AudioBackend* GestureAudioBackend::Owner(int voice) const {
  if (voice <= 0) return nullptr;
  if (voice & 1) return real_.get();
  return const_cast<NullAudioBackend*>(&quiet_);
}

int GestureAudioBackend::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
  if (real_) {
    const int v = real_->Play(clip, volume, pitch, loop);
    // Backend id 3 becomes 7 here and 6 on the quiet side; shifting right by one gives 3 back.
    return v > 0 ? v * 2 + 1 : 0;
  }
  const int v = quiet_.Play(clip, volume, pitch, loop);
  return v > 0 ? v * 2 : 0;
}

void GestureAudioBackend::Stop(int voice) {
  if (AudioBackend* b = Owner(voice)) b->Stop(voice >> 1);
}

bool GestureAudioBackend::IsPlaying(int voice) const {
  const AudioBackend* b = Owner(voice);
  return b && b->IsPlaying(voice >> 1);
}

void GestureAudioBackend::SetVolume(int voice, float volume) {
  if (AudioBackend* b = Owner(voice)) b->SetVolume(voice >> 1, volume);
}

void GestureAudioBackend::SetPitch(int voice, float pitch) {
  if (AudioBackend* b = Owner(voice)) b->SetPitch(voice >> 1, pitch);
}

void GestureAudioBackend::SetLoop(int voice, bool loop) {
  if (AudioBackend* b = Owner(voice)) b->SetLoop(voice >> 1, loop);
}

void GestureAudioBackend::SetMasterVolume(float volume) {
  master_ = volume;
  if (real_) real_->SetMasterVolume(volume);
}

void GestureAudioBackend::Update(float dt) {
  // Voices begun before Start stay on the quiet side and still need time to pass, or they would
  // not end.
  quiet_.Update(dt);
  if (real_) real_->Update(dt);
}

int GestureAudioBackend::activeVoices() const { return quiet_.activeVoices() + (real_ ? real_->activeVoices() : 0); }

}  // namespace platform
