#pragma once
// AudioDevice: the sound server of one engine. It plays clips on voices through a backend:
// OpenAL on a real device; OpenAL's loopback device (rendered and thrown away, so timing still
// works) when no device opens; or the null backend (headless runs and tests), which only keeps time.
// Voices advance with unscaled time, as sound does not slow down with the game.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace platform {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; returns its id (> 0), or 0 when the clip cannot be played.
  virtual int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Once per frame with the real time that passed.
  virtual void Update(float dt) = 0;
  virtual int activeVoices() const = 0;
  virtual const char* name() const = 0;
};

// Keeps time only: a voice plays for its clip's length divided by its pitch (for ever if looping).
class NullAudioBackend : public AudioBackend {
 public:
  int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetLoop(int voice, bool loop) override;
  void SetMasterVolume(float) override {}
  void Update(float dt) override;
  int activeVoices() const override { return static_cast<int>(voices_.size()); }
  const char* name() const override { return "null"; }

  struct Voice {
    int id;
    AudioClipPtr clip;
    float volume, pitch, position;
    bool loop;
  };
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  Voice* Find(int id);
  std::vector<Voice> voices_;
  int next_ = 1;
};

// OpenAL, on the default device or, failing that, the loopback device. Null if neither works.
std::unique_ptr<AudioBackend> CreateOpenALBackend(std::string* why = nullptr);

// Whether this machine has anywhere to play to: a sound server's socket in `runtimeDir`, a server
// named by `pulseServer`, or a PCM device under `devSnd`. Opening OpenAL without any of them only
// makes the sound libraries print their failures, so the game then goes silent at once.
bool SoundOutputExists(const std::string& devSnd, const char* runtimeDir, const char* pulseServer);

class AudioDevice : public EngineService {
 public:
  explicit AudioDevice(Engine& engine);
  ~AudioDevice() override;

  static AudioDevice& Get() { return Engine::Current().Service<AudioDevice>(); }

  AudioBackend& backend() { return *backend_; }
  // Tests install their own backend; voices of the old one are dropped.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  const char* backendName() const { return backend_->name(); }

  // The listener's volume (0..1), applied to every voice; the game's sound setting uses it.
  float masterVolume() const { return master_; }
  void SetMasterVolume(float v);
  bool muted() const { return muted_; }
  void SetMuted(bool m);
  // The player's volume of a group of sources (0..1): music apart from the effects.
  float groupVolume(AudioSource::Group group) const { return group_[static_cast<int>(group)]; }
  void SetGroupVolume(AudioSource::Group group, float v);
  // A real device is playing and not muted: sound a player could hear.
  bool audible() const;

  // Sources with live voices; their volume and pitch are applied each frame.
  void Track(AudioSource* source);
  void Update();

 private:
  Engine& engine_;
  int hookId_ = 0;
  std::unique_ptr<AudioBackend> backend_;
  float master_ = 1.0f;
  bool muted_ = false;
  float group_[2] = {1.0f, 1.0f};
  std::vector<Ref<AudioSource>> tracked_;
};

}  // namespace platform
