/*
 * Plays random background tracks one after another and keeps the sound settings.
 * PlayBackGroundSound only sets a flag; Update acts on it and moves between playing, waiting for a
 * track's samples and picking the next one. While nothing can be heard, a silent clip may stand in
 * for a track. The setters save a clamped value and then push all settings to the audio device,
 * whose music volume Update reads back.
 */
#include "story/BackGroundAudio.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"

using platform::AudioDevice;
using platform::AudioSource;
using platform::PlayerPrefs;

void BackGroundAudio::Awake() { Instantiate = this; }

void BackGroundAudio::PlayBackGroundSound(bool isPlay) { isPlaying = isPlay; }

void BackGroundAudio::PlayButtonClickedSound() {
  if (AudioSource* s = ButtonClicked.get()) s->Play();
}

const platform::OperationTable* BackGroundAudio::Operations() const {
  static const platform::OperationTable table{
      platform::OperationTable::Op("PlayButtonClickedSound", &BackGroundAudio::PlayButtonClickedSound)};
  return &table;
}

void BackGroundAudio::Update() {
  AudioSource* source = BackgroundSounds.get();
  if (!source) return;
  if (!isPlaying) {
    // Every frame while the music is off: a stopped track is not resumed later.
    source->Stop();
    // Forgets a track still being prepared, so turning the music on again makes a new pick.
    waitingFor = -1;
    return;
  }
  // Muting sets the music group to 0, so it counts as inaudible here too.
  const bool audible = AudioDevice::Get().audible() && AudioDevice::Get().groupVolume(AudioSource::Group::Music) > 0;
  // An index of 0 or more is a track awaiting its samples; -1 means none. If sound goes off during
  // the wait, the track starts at once, with silence if its samples are not ready.
  if (waitingFor >= 0) {
    if (!audible) {
      StartTrack(waitingFor);
    } else if (platform::AudioClipPtr clip = BackGroundSounds[waitingFor]->TryGet()) {
      StartTrack(waitingFor);
    }
    return;
  }
  if (source->isPlaying()) {
    // Sound came back during a silent stand-in: a real track starts instead.
    if (standIn && audible) source->Stop();
    else return;
  }
  if (BackGroundSounds.empty()) return;
  // The upper bound is excluded, so the result is a valid index. The same track may come up twice
  // in a row.
  CurrentSound = platform::Random::Range(0, static_cast<int>(BackGroundSounds.size()));
  platform::Debug::Log("CurrentSound :" + std::to_string(CurrentSound));
  platform::Debug::Log("BackGroundSounds.Count :" + std::to_string(BackGroundSounds.size()));
  platform::LazyAudioClip& track = *BackGroundSounds[CurrentSound];
  if (audible && !track.TryGet()) {
    // Its samples are made on a worker; the track starts in the frame they arrive.
    track.Prepare();
    waitingFor = CurrentSound;
    return;
  }
  StartTrack(CurrentSound);
}

// Clearing waitingFor returns Update to its normal path. Since the clip does not loop, its end
// makes isPlaying() false and the next track is picked.
void BackGroundAudio::StartTrack(int index) {
  waitingFor = -1;
  AudioSource* source = BackgroundSounds.get();
  platform::LazyAudioClip& track = *BackGroundSounds[index];
  platform::AudioClipPtr clip = track.TryGet();
  // Remembered so that Update can replace the silence once sound is audible.
  standIn = !clip;
  source->clip = clip ? clip : track.Silence();
  source->loop = false;
  source->Play();
}

// Clamped on reading as well, so a stored 130 counts as 100.
int BackGroundAudio::GetMusicVolume() { return std::clamp(PlayerPrefs::GetInt(MusicVolumeKey, 70), 0, 100); }
int BackGroundAudio::GetEffectsVolume() { return std::clamp(PlayerPrefs::GetInt(EffectsVolumeKey, 100), 0, 100); }
bool BackGroundAudio::GetMuted() { return PlayerPrefs::GetInt(MutedKey, 0) != 0; }

void BackGroundAudio::SetMusicVolume(int percent) {
  PlayerPrefs::SetInt(MusicVolumeKey, std::clamp(percent, 0, 100));
  ApplySoundSettings();
}
void BackGroundAudio::SetEffectsVolume(int percent) {
  PlayerPrefs::SetInt(EffectsVolumeKey, std::clamp(percent, 0, 100));
  ApplySoundSettings();
}
void BackGroundAudio::SetMuted(bool muted) {
  PlayerPrefs::SetInt(MutedKey, muted ? 1 : 0);
  ApplySoundSettings();
}

// Muting leaves the saved percentages alone, so unmuting restores them: a music setting of 70
// becomes 0.7 again.
void BackGroundAudio::ApplySoundSettings() {
  AudioDevice& d = AudioDevice::Get();
  bool muted = GetMuted();
  d.SetGroupVolume(AudioSource::Group::Music, muted ? 0.0f : GetMusicVolume() / 100.0f);
  d.SetGroupVolume(AudioSource::Group::Effects, muted ? 0.0f : GetEffectsVolume() / 100.0f);
}
