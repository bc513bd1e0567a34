/*
 * Turns a component's settings into voices on the engine's device: voice_ for the source's own
 * clip and shots_ for the one-shots. Starting either puts the source on the device's list, and the
 * device then calls Sync each frame until no voice is left. Voice ids are plain numbers, 0 meaning
 * none, and can outlive the sound, so the queries ask the backend whether an id still plays.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_device.h"

namespace platform {

// voice_ and shots_ keep their defaults, so the copy cannot stop or retune the voices of the
// original.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource>(o),
      clip(o.clip),
      group(o.group),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake) {}  // a copy starts silent

AudioDevice* AudioSource::device() const {
  GameObject* go = gameObject();
  if (!go || !go->scene()) return nullptr;
  return &go->scene()->engine().Service<AudioDevice>();
}

void AudioSource::Play() {
  AudioDevice* d = device();
  if (!d || !clip) return;
  if (gameObject() && gameObject()->isTemplate()) return;
  // The old voice is stopped first, so a restart replaces the sound and does not layer over it.
  if (voice_) d->backend().Stop(voice_);
  // A backend that cannot play the clip returns 0, which leaves the source with no voice and
  // untracked by this call.
  voice_ = d->backend().Play(clip, Loudness(*d, 1.0f), pitch, loop);
  if (voice_) d->Track(this);
}

void AudioSource::Stop() {
  AudioDevice* d = gameObject() && gameObject()->scene() ? gameObject()->scene()->engine().FindService<AudioDevice>() : nullptr;
  if (d) {
    if (voice_) d->backend().Stop(voice_);
    for (const Shot& s : shots_) d->backend().Stop(s.voice);
  }
  // The ids are cleared even when there is no device to stop them on.
  voice_ = 0;
  shots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
  AudioDevice* d = device();
  if (!d || !c) return;
  if (gameObject() && gameObject()->isTemplate()) return;
  int v = d->backend().Play(c, Loudness(*d, volumeScale), pitch, false);
  if (!v) return;
  // The scale is kept with the shot because Sync works out the loudness anew each frame.
  shots_.push_back({v, volumeScale});
  d->Track(this);
}

// Volume 0.5, scale 0.8 and group 0.5 give 0.2. The master volume is left out, as the device sends
// it to the backend separately.
float AudioSource::Loudness(const AudioDevice& d, float scale) const {
  return mute ? 0.0f : volume * scale * d.groupVolume(group);
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  GameObject* go = gameObject();
  AudioDevice* d = go && go->scene() ? go->scene()->engine().FindService<AudioDevice>() : nullptr;
  return d && d->backend().IsPlaying(voice_);
}

bool AudioSource::isSounding() const {
  GameObject* go = gameObject();
  AudioDevice* d = go && go->scene() ? go->scene()->engine().FindService<AudioDevice>() : nullptr;
  if (!d) return false;
  if (voice_ && d->backend().IsPlaying(voice_)) return true;
  for (const Shot& s : shots_)
    if (d->backend().IsPlaying(s.voice)) return true;
  return false;
}

int AudioSource::oneShotCount() const {
  GameObject* go = gameObject();
  AudioDevice* d = go && go->scene() ? go->scene()->engine().FindService<AudioDevice>() : nullptr;
  if (!d) return 0;
  int n = 0;
  // shots_ is pruned only in Sync, so it may still hold finished shots; the backend decides which
  // ones count.
  for (const Shot& s : shots_) n += d->backend().IsPlaying(s.voice) ? 1 : 0;
  return n;
}

bool AudioSource::Sync(float) {
  AudioDevice* d = device();
  if (!d) return false;
  AudioBackend& b = d->backend();
  if (voice_) {
    if (!b.IsPlaying(voice_)) {
      voice_ = 0;
    } else {
      b.SetVolume(voice_, Loudness(*d, 1.0f));
      b.SetPitch(voice_, pitch);
      b.SetLoop(voice_, loop);
    }
  }
  // Finished shots go first, so the settings below reach live voices only. Shots get no SetLoop,
  // since they start unlooped and stay so.
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](const Shot& s) { return !b.IsPlaying(s.voice); }),
               shots_.end());
  for (const Shot& s : shots_) {
    b.SetVolume(s.voice, Loudness(*d, s.scale));
    b.SetPitch(s.voice, pitch);
  }
  return voice_ != 0 || !shots_.empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform
