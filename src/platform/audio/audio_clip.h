#pragma once
// A sound in memory: interleaved float PCM (mono or stereo) at a sample rate. Clips are shared assets
// (std::shared_ptr), not scene objects; the device uploads each clip once and caches it by id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

  // 16-bit signed interleaved PCM.
  static std::shared_ptr<AudioClip> FromPCM16(std::string name, int channels, int frequency,
                                              const std::vector<int16_t>& samples);
  static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int frequency,
                                              std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
  }

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Interleaved samples in [-1, 1].
  const std::vector<float>& data() const { return samples_; }
  // Frames (one sample per channel).
  size_t samples() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
  uint32_t uid() const { return uid_; }
  std::vector<int16_t> ToPCM16() const;

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<float> samples_;
  uint32_t uid_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
