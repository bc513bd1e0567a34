#pragma once
// A clip that is made only when it is wanted: music is long, and synthesising or decoding it costs
// time that a run without sound never needs to spend. The length is known up front, so a silent
// stand-in of the same length can keep the music's timing when nobody can hear it.
#include <functional>
#include <future>
#include <string>

#include "platform/audio/audio_clip.h"

namespace platform {

class LazyAudioClip {
 public:
  LazyAudioClip(std::string name, float seconds, std::function<AudioClipPtr()> make);

  const std::string& name() const { return name_; }
  float length() const { return seconds_; }

  // Starts making the clip on a worker and returns at once (a build without threads makes it now).
  void Prepare();
  bool preparing() const { return pending_.valid(); }
  // The clip when it is made; a finished worker hands it over here, at the caller's frame. Null
  // while it is still being made or was never asked for.
  AudioClipPtr TryGet();
  // Makes it now on this thread unless it exists (tools and tests).
  AudioClipPtr Get();
  // Silence of the clip's length, cheap to make (a low rate: nobody listens to it).
  AudioClipPtr Silence() const;

 private:
  std::string name_;
  float seconds_;
  std::function<AudioClipPtr()> make_;
  AudioClipPtr clip_;
  std::future<AudioClipPtr> pending_;
};

// An Ogg Vorbis file: its length from the header now, its samples when the clip is wanted.
// Null with `error` filled when the file is not a readable Ogg Vorbis stream.
std::shared_ptr<LazyAudioClip> OpenOggClip(const std::string& path, std::string& error);

}  // namespace platform
