/*
 * Picks an audio backend for the engine, falls back to a silent one when sound is unwanted or
 * unavailable, and keeps the tracked sources in step with it. The constructor hooks Update into
 * the frame, Track fills the list that Update walks, and a source leaves the list once its Sync
 * returns false. Mute and master volume are held here and pushed to whichever backend is current.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/audio/gesture_audio_backend.h"

namespace platform {

bool SoundOutputExists(const std::string& devSnd, const char* runtimeDir, const char* pulseServer) {
#ifdef __EMSCRIPTEN__
  (void)devSnd, (void)runtimeDir, (void)pulseServer;
  return true;  // the browser always has an audio context
#else
  namespace fs = std::filesystem;
  // The error code versions of the calls keep a missing folder from throwing; it simply counts as
  // no output.
  std::error_code ec;
  if (pulseServer && *pulseServer) return true;
  if (runtimeDir && *runtimeDir) {
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (fs::exists(fs::path(runtimeDir) / socket, ec)) return true;
  }
  // Looks for playable entries such as pcmC0D0p; a control entry alone does not count.
  for (fs::directory_iterator it(devSnd, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("pcm", 0) == 0) return true;
  return false;
#endif
}

AudioDevice::AudioDevice(Engine& engine) : engine_(engine) {
  // Headless runs and tests keep time without sound; VOLLEYRA_AUDIO=null does the same for a window.
  const char* env = std::getenv("VOLLEYRA_AUDIO");
  bool wantNull = engine.config().headless || (env && std::strcmp(env, "null") == 0);
  if (!wantNull && !SoundOutputExists("/dev/snd", std::getenv("XDG_RUNTIME_DIR"), std::getenv("PULSE_SERVER"))) {
    Debug::Log("audio: no sound card or sound server; playing silently");
    wantNull = true;
  }
#ifdef __EMSCRIPTEN__
  // A page's sound may only start from the player's first tap or key (the page calls Start).
  if (!wantNull) backend_ = std::make_unique<GestureAudioBackend>();
#else
  if (!wantNull) {
    std::string why;
    backend_ = CreateOpenALBackend(&why);
    if (!backend_) Debug::Log("audio: " + why + "; playing silently");
    else if (std::strcmp(backend_->name(), "openal-loopback") == 0) Debug::Log("audio: no sound device; rendering silently");
  }
#endif
  // From here on backend_ is never null, which the other methods rely on.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  // Voices advance before the frame's game code asks whether they still play.
  hookId_ = engine_.AddPhaseHook(EnginePhase::LatchInput, [this] { Update(); });
}

// The hook captures this, so it must be gone before the device is.
AudioDevice::~AudioDevice() { engine_.RemovePhaseHook(hookId_); }

void AudioDevice::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Passing null selects silence. The new backend is then given the current volume, and the old
  // sources are forgotten.
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  backend_->SetMasterVolume(muted_ ? 0.0f : master_);
  tracked_.clear();
}

void AudioDevice::SetMasterVolume(float v) {
  // Kept even while muted: setting 0.5 then sends 0 to the backend, and unmuting sends 0.5.
  master_ = std::clamp(v, 0.0f, 1.0f);
  backend_->SetMasterVolume(muted_ ? 0.0f : master_);
}

void AudioDevice::SetMuted(bool m) {
  muted_ = m;
  backend_->SetMasterVolume(muted_ ? 0.0f : master_);
}

void AudioDevice::SetGroupVolume(AudioSource::Group group, float v) {
  group_[static_cast<int>(group)] = std::clamp(v, 0.0f, 1.0f);
}

bool AudioDevice::audible() const { return !muted_ && master_ > 0.0f && std::strcmp(backend_->name(), "null") != 0; }

void AudioDevice::Track(AudioSource* source) {
  // A source listed twice would be synced twice per frame.
  for (const auto& r : tracked_)
    if (r.get() == source) return;
  tracked_.emplace_back(source);
}

void AudioDevice::Update() {
  // Unscaled time keeps sound running at its own pace when game time is slowed or paused.
  backend_->Update(engine_.time().unscaledDeltaTime);
  // The predicate also does the syncing, so Sync must not call Track, which could change the list
  // during this pass.
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(),
                                [this](const Ref<AudioSource>& r) {
                                  AudioSource* s = r.get();
                                  return !s || !s->Sync(master_);
                                }),
                 tracked_.end());
}

}  // namespace platform
