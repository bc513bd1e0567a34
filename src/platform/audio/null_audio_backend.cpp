/*
 * Simulates playback with a position per voice, in seconds of the clip, that Update moves by
 * elapsed time times pitch. A voice plays for as long as it is in voices_: Stop or reaching the
 * end removes it, and calls with an unknown id do nothing.
 */
#include <algorithm>

#include "platform/audio/audio_device.h"

namespace platform {

NullAudioBackend::Voice* NullAudioBackend::Find(int id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

int NullAudioBackend::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
  if (!clip || clip->samples() == 0) return 0;
  int id = next_++;
  // The pitch floor keeps the position moving; at zero or below, a voice would never reach its
  // end.
  voices_.push_back({id, clip, volume, std::max(0.01f, pitch), 0.0f, loop});
  return id;
}

void NullAudioBackend::Stop(int voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                voices_.end());
}

bool NullAudioBackend::IsPlaying(int voice) const {
  for (const auto& v : voices_)
    if (v.id == voice) return true;
  return false;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}
void NullAudioBackend::SetPitch(int voice, float pitch) {
  if (Voice* v = Find(voice)) v->pitch = std::max(0.01f, pitch);
}
void NullAudioBackend::SetLoop(int voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void NullAudioBackend::Update(float dt) {
  for (auto& v : voices_) v.position += dt * v.pitch;
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](Voice& v) {
                                 float len = v.clip->length();
                                 if (v.loop) {
                                   // Subtracting keeps the overshoot: 4.5 in a 2 s clip becomes
                                   // 0.5. The length test prevents an endless loop when the length
                                   // is 0.
                                   if (len > 0) while (v.position >= len) v.position -= len;
                                   return false;
                                 }
                                 return v.position >= len;
                               }),
                voices_.end());
}

}  // namespace platform
