#pragma once
// Sound in a page: a browser lets a page's audio start only from a tap or a key, and warns about
// every attempt before one. Until the page reports the first gesture (Start), voices only keep
// time, as the null backend's do, and the device reads as silent, so the music's silent stand-in
// plays; from then on voices go to OpenAL, and the real music takes over.
#include <memory>

#include "platform/audio/audio_device.h"

namespace platform {

class GestureAudioBackend : public AudioBackend {
 public:
  // Opens the real device, once; false when it cannot be opened (the game stays silent).
  bool Start();
  bool started() const { return real_ != nullptr; }

  int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetLoop(int voice, bool loop) override;
  void SetMasterVolume(float volume) override;
  void Update(float dt) override;
  int activeVoices() const override;
  const char* name() const override { return real_ ? real_->name() : "null"; }

 private:
  // Voices of both backends in one id space: even ids are the quiet ones, odd ids the real ones.
  AudioBackend* Owner(int voice) const;

  NullAudioBackend quiet_;
  std::unique_ptr<AudioBackend> real_;
  bool failed_ = false;
  float master_ = 1.0f;
};

}  // namespace platform
