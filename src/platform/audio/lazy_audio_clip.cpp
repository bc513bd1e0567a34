/*
 * Holds a recipe for a clip and runs it on a worker (Prepare, then polled by TryGet) or on the
 * calling thread (Get), keeping the result in clip_. OpenOggClip builds such a recipe for a file:
 * it reads the length at once and leaves decoding to the recipe, which opens the path again. The
 * members have no lock, so one thread should make these calls.
 */
#include "platform/audio/lazy_audio_clip.h"

// libstb ships the decoder compiled; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <chrono>
#include <cstdlib>

#include "platform/core/log.h"

namespace platform {

LazyAudioClip::LazyAudioClip(std::string name, float seconds, std::function<AudioClipPtr()> make)
    : name_(std::move(name)), seconds_(seconds), make_(std::move(make)) {}

void LazyAudioClip::Prepare() {
  if (clip_ || pending_.valid()) return;
#ifdef __EMSCRIPTEN__
  clip_ = make_();
#else
  pending_ = std::async(std::launch::async, make_);
#endif
}

AudioClipPtr LazyAudioClip::TryGet() {
  // A zero wait only polls. get() empties the future, so it can be called once per worker, and
  // preparing() is false afterwards.
  if (!clip_ && pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    clip_ = pending_.get();
  return clip_;
}

AudioClipPtr LazyAudioClip::Get() {
  if (clip_) return clip_;
  // A worker already under way is waited for, so the clip is not made a second time beside it.
  clip_ = pending_.valid() ? pending_.get() : make_();
  return clip_;
}

namespace {
// Its zeros are only made if a device really plays it; a headless run only needs its length.
AudioClipPtr SilenceOf(const std::string& name, float seconds) {
  constexpr int kRate = 1000;
  // 90.5 seconds become 90500 frames.
  const size_t frames = static_cast<size_t>(seconds * kRate);
  return AudioClip::Deferred(name, 1, kRate, frames, [frames] { return std::vector<float>(frames, 0.0f); });
}
}  // namespace

AudioClipPtr LazyAudioClip::Silence() const { return SilenceOf(name_, seconds_); }

std::shared_ptr<LazyAudioClip> OpenOggClip(const std::string& path, std::string& error) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &err, nullptr);
  if (!v) {
    error = path + ": not a readable Ogg Vorbis file (error " + std::to_string(err) + ")";
    return nullptr;
  }
  float seconds = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  // Written as a negation so that NaN is refused along with zero.
  if (!(seconds > 0)) {
    error = path + ": an empty Ogg Vorbis stream";
    return nullptr;
  }
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name; "music/a.ogg" gives
  // "a.ogg".
  std::string name = path.substr(path.find_last_of('/') + 1);
  // Everything is captured by value, as the recipe may run on a worker after this function has
  // returned.
  return std::make_shared<LazyAudioClip>(name, seconds, [path, name, seconds]() -> AudioClipPtr {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm) {
      free(pcm);
      Debug::LogError(path + ": cannot decode the Ogg Vorbis stream; silence instead");
      return SilenceOf(name, seconds);
    }
    // The decoder counts frames per channel, so the buffer holds frames times channels values.
    std::vector<int16_t> samples(pcm, pcm + static_cast<size_t>(frames) * channels);
    free(pcm);
    return AudioClip::FromPCM16(name, channels, rate, samples);
  });
}

}  // namespace platform
