#pragma once
// A sound in memory: interleaved float PCM (mono or stereo) at a sample rate. Clips are shared assets
// (std::shared_ptr), not scene objects; the device uploads each clip once and caches it by id.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
  // A clip whose length is known now and whose samples are made the first time they are wanted
  // (its first play): a run that never plays a sound, such as a headless one, never makes it.
  AudioClip(std::string name, int channels, int frequency, size_t frames, std::function<std::vector<float>()> make);

  // 16-bit signed interleaved PCM.
  static std::shared_ptr<AudioClip> FromPCM16(std::string name, int channels, int frequency,
                                              const std::vector<int16_t>& samples);
  static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int frequency,
                                              std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
  }
  static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, int frequency, size_t frames,
                                             std::function<std::vector<float>()> make) {
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, frames, std::move(make));
  }

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Interleaved samples in [-1, 1] (made now if the clip was deferred; main thread only).
  const std::vector<float>& data() const;
  bool made() const { return !make_; }
  // Frames (one sample per channel).
  size_t samples() const { return frames_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
  uint32_t uid() const { return uid_; }
  std::vector<int16_t> ToPCM16() const;

 private:
  static void Clean(std::vector<float>& samples, int channels, size_t frames);
  std::string name_;
  int channels_;
  int frequency_;
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> make_;
  size_t frames_;
  uint32_t uid_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
