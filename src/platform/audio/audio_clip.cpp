/*
 * Holds sound as float samples, given at once or produced by a maker on the first call of data().
 * Both ways pass through Clean, so readers get whole frames with values from -1 to 1. The PCM16
 * functions convert from and to 16-bit integers.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

static uint32_t NextClipId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

// frames_ is computed from samples_ and channels_, so the class must declare it after both. Five
// stereo samples give 2 frames, and Clean drops the fifth.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 44100),
      samples_(std::move(samples)),
      frames_(samples_.size() / channels_),
      uid_(NextClipId()) {
  Clean(samples_, channels_, frames_);
}

AudioClip::AudioClip(std::string name, int channels, int frequency, size_t frames,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 44100),
      make_(std::move(make)),
      frames_(frames),
      uid_(NextClipId()) {}

// The length told up front is the length played: a maker that returns more or fewer samples is cut
// or padded with silence. A trailing half frame would make the stereo upload fail.
void AudioClip::Clean(std::vector<float>& samples, int channels, size_t frames) {
  samples.resize(frames * channels, 0.0f);
  // Finiteness is tested first because clamp would let NaN through.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

const std::vector<float>& AudioClip::data() const {
  if (make_) {
    samples_ = make_();
    // Dropping the maker ensures a single run and frees what it captured. If it throws, it stays
    // for the next call.
    make_ = nullptr;
    Clean(samples_, channels_, frames_);
  }
  return samples_;
}

std::shared_ptr<AudioClip> AudioClip::FromPCM16(std::string name, int channels, int frequency,
                                                const std::vector<int16_t>& samples) {
  std::vector<float> f(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) f[i] = samples[i] / 32768.0f;
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(f));
}

std::vector<int16_t> AudioClip::ToPCM16() const {
  const std::vector<float>& samples = data();
  std::vector<int16_t> out(samples.size());
  // Scaling by 32767 keeps 1.0 within int16_t; 32768 would not fit.
  for (size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<int16_t>(std::lround(samples[i] * 32767.0f));
  return out;
}

}  // namespace platform
