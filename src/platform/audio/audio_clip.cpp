#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

static uint32_t NextClipId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 44100),
      samples_(std::move(samples)),
      uid_(NextClipId()) {
  // A trailing half frame would make the stereo upload fail; drop it.
  if (channels_ == 2 && samples_.size() % 2) samples_.pop_back();
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromPCM16(std::string name, int channels, int frequency,
                                                const std::vector<int16_t>& samples) {
  std::vector<float> f(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) f[i] = samples[i] / 32768.0f;
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(f));
}

std::vector<int16_t> AudioClip::ToPCM16() const {
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i) out[i] = static_cast<int16_t>(std::lround(samples_[i] * 32767.0f));
  return out;
}

}  // namespace platform
