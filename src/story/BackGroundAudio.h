#pragma once
// Background music during fights and the shared button-click sound. Music is off at the title card
// and on from the moment a level is selected; while it is on, a track drawn at random from the list
// starts whenever the previous one has ended. Tracks are made only when one is about to play and
// someone can hear it; otherwise a silent stand-in of the track's length keeps the same timing.
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/lazy_audio_clip.h"
#include "platform/core/engine.h"

class BackGroundAudio : public platform::ComponentOf<BackGroundAudio> {
 public:
  static inline platform::Ref<BackGroundAudio> Instantiate;

  platform::Ref<platform::AudioSource> ButtonClicked;
  platform::Ref<platform::AudioSource> BackgroundSounds;
  std::vector<std::shared_ptr<platform::LazyAudioClip>> BackGroundSounds;

  void Awake() override;
  void Update() override;

  void PlayBackGroundSound(bool isPlay);
  void PlayButtonClickedSound();
  const platform::OperationTable* Operations() const override;

  int currentSound() const { return CurrentSound; }
  bool wanted() const { return isPlaying; }

  // The player's sound settings, saved: volumes 0..100 and a mute for everything.
  static constexpr const char* MusicVolumeKey = "MUSIC_VOLUME";
  static constexpr const char* EffectsVolumeKey = "SFX_VOLUME";
  static constexpr const char* MutedKey = "SOUND_MUTED";
  static int GetMusicVolume();
  static int GetEffectsVolume();
  static bool GetMuted();
  static void SetMusicVolume(int percent);
  static void SetEffectsVolume(int percent);
  static void SetMuted(bool muted);
  // Hands the saved settings to the sound device (at start and after every change).
  static void ApplySoundSettings();

 private:
  void StartTrack(int index);
  int CurrentSound = 0;
  bool isPlaying = false;
  // A drawn track whose samples a worker is still making; it starts when they arrive.
  int waitingFor = -1;
  bool standIn = false;  // the playing clip is the silent stand-in
};
