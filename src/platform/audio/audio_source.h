#pragma once
// AudioSource: plays a clip on the engine's AudioDevice. Play() restarts the source's clip;
// PlayOneShot() layers extra sounds that overlap freely; Stop() silences both. isPlaying() is about
// the source's own clip. Changes to volume, pitch and mute apply while playing. Disabling the
// object stops its sound.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace platform {

class AudioDevice;

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);

  // Which of the device's volume settings scales this source (the player's music and effects).
  enum class Group { Effects, Music };

  AudioClipPtr clip;
  Group group = Group::Effects;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  bool isPlaying() const;
  // Any voice of this source (its clip or one-shots) still sounding.
  bool isSounding() const;
  int oneShotCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioDevice;
  // Applies volume and pitch to live voices; false when nothing plays any more.
  bool Sync(float master);
  AudioDevice* device() const;
  // The volume a voice gets: the source's own, its group's setting, and the mute flag.
  float Loudness(const AudioDevice& d, float scale) const;
  int voice_ = 0;
  struct Shot {
    int voice;
    float scale;
  };
  std::vector<Shot> shots_;
};

}  // namespace platform
