// OpenAL voices. With no sound device (servers, CI) the loopback device keeps the same code path
// running: each frame renders the elapsed samples into a scratch buffer that is thrown away.
#include <AL/al.h>
#include <AL/alc.h>
// The loopback device (sound rendered into memory when no device opens) is an OpenAL Soft
// extension; the browser's OpenAL, over Web Audio, has no such header.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif
#ifdef ALC_SOFT_loopback
#define VOLLEYRA_OPENAL_LOOPBACK 1
#endif

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Limits the OpenAL sources, pooled ones included: TakeSource makes a new one only when the pool
// is empty and fewer voices than this are live.
constexpr int kMaxVoices = 32;
#ifdef VOLLEYRA_OPENAL_LOOPBACK
constexpr int kLoopbackRate = 44100;
#endif

// Each live voice has one source to itself; when it ends, the source goes to pool_ for reuse,
// while voices of the same clip share one sample buffer. The object takes over the device and
// context it is given and closes both in its destructor.
class OpenALBackend : public AudioBackend {
 public:
  OpenALBackend(ALCdevice* device, ALCcontext* context, bool loopback)
      : device_(device), context_(context), loopback_(loopback) {}
  // Order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
  // first, and the context stops being current before it is destroyed.
  ~OpenALBackend() override {
    alcMakeContextCurrent(context_);
    for (auto& [id, v] : voices_) alSourceStop(v.source);
    for (ALuint s : pool_) alDeleteSources(1, &s);
    for (auto& v : voices_) alDeleteSources(1, &v.second.source);
    for (auto& [uid, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override {
    if (!clip || clip->samples() == 0) return 0;
    alcMakeContextCurrent(context_);
    // The buffer comes before the source because TakeSource may cut off a playing voice, and a
    // clip that fails to load must not cost one.
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint src = TakeSource();
    if (!src) return 0;
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(src, AL_GAIN, std::max(0.0f, volume));
    // OpenAL needs a pitch above zero, so 0 or a negative value plays at 0.05.
    alSourcef(src, AL_PITCH, std::clamp(pitch, 0.05f, 4.0f));
    alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3D placement: every sound at the listener
    alSource3f(src, AL_POSITION, 0, 0, 0);
    alSourcePlay(src);
    int id = next_++;
    voices_[id] = {src, clip, order_++};
    return id;
  }

  void Stop(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alcMakeContextCurrent(context_);
    Release(it->second.source);
    voices_.erase(it);
  }

  // Asks OpenAL for the state, so a voice that has run out reads as false even before Update
  // removes it. An id already removed reads as false too.
  bool IsPlaying(int voice) const override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
  }

  void SetVolume(int voice, float volume) override {
    if (auto it = voices_.find(voice); it != voices_.end()) alSourcef(it->second.source, AL_GAIN, std::max(0.0f, volume));
  }
  void SetPitch(int voice, float pitch) override {
    if (auto it = voices_.find(voice); it != voices_.end())
      alSourcef(it->second.source, AL_PITCH, std::clamp(pitch, 0.05f, 4.0f));
  }
  void SetLoop(int voice, bool loop) override {
    if (auto it = voices_.find(voice); it != voices_.end()) alSourcei(it->second.source, AL_LOOPING, loop ? 1 : 0);
  }
  void SetMasterVolume(float v) override {
    alcMakeContextCurrent(context_);
    // Listener gain multiplies the gain of every source, so voices keep their own volumes.
    alListenerf(AL_GAIN, std::max(0.0f, v));
  }

  void Update(float dt) override {
    alcMakeContextCurrent(context_);
#ifdef VOLLEYRA_OPENAL_LOOPBACK
    if (loopback_ && dt > 0) {
      static LPALCRENDERSAMPLESSOFT render =
          reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
      if (render) {
        // A long frame counts as at most 0.25 s. The fraction is carried over: at dt 0.016, 705.6
        // frames render as 705 and leave 0.6, then 706.2 render as 706, so voices do not drift
        // behind real time.
        carry_ += std::min(dt, 0.25f) * kLoopbackRate;
        int frames = static_cast<int>(carry_);
        carry_ -= frames;
        // Two samples per frame, matching the stereo 16-bit format the context is created with.
        scratch_.resize(static_cast<size_t>(std::max(frames, 1)) * 2);
        if (frames > 0) render(device_, scratch_.data(), frames);
      }
    }
#endif
    // Finished voices give their sources back.
    for (auto it = voices_.begin(); it != voices_.end();) {
      ALint state = 0;
      alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
      // A source does not stop by itself while it loops, so such a voice stays until Stop or until
      // TakeSource displaces it.
      if (state == AL_STOPPED) {
        Release(it->second.source);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
    // Buffers of clips nobody holds any more.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      bool used = false;
      for (auto& [id, v] : voices_) used = used || v.clip->uid() == it->first;
      // This sweep follows the release of finished voices, which detaches their buffers; OpenAL
      // would not delete one still attached.
      if (!used && it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  int activeVoices() const override { return static_cast<int>(voices_.size()); }
  const char* name() const override { return loopback_ ? "openal-loopback" : "openal"; }

 private:
  struct Voice {
    ALuint source;
    AudioClipPtr clip;
    uint64_t order;
  };
  struct Buffer {
    ALuint buffer;
    // Weak, so the cache does not keep a clip alive; its expiry is what lets Update delete the
    // buffer.
    std::weak_ptr<AudioClip> clip;
  };

  // Converts and uploads the samples on a clip's first play; later plays with the same uid reuse
  // that buffer. On an OpenAL error it returns 0 and caches nothing, so the next play tries again.
  ALuint BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip->uid());
    if (it != buffers_.end()) return it->second.buffer;
    ALuint b = 0;
    alGenBuffers(1, &b);
    std::vector<int16_t> pcm = clip->ToPCM16();
    alBufferData(b, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &b);
      return 0;
    }
    buffers_[clip->uid()] = {b, clip};
    return b;
  }

  // Tries an idle source, then a new one, then takes over the voice with the lowest order. The
  // displaced voice's id is forgotten, so later calls with it do nothing. A failed alGenSources
  // also leads to a takeover; 0 comes back only when there is no voice to displace.
  ALuint TakeSource() {
    if (!pool_.empty()) {
      ALuint s = pool_.back();
      pool_.pop_back();
      return s;
    }
    if (static_cast<int>(voices_.size()) < kMaxVoices) {
      ALuint s = 0;
      alGenSources(1, &s);
      if (alGetError() == AL_NO_ERROR) return s;
    }
    // Every voice busy: the oldest one gives way.
    auto oldest = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
      if (oldest == voices_.end() || it->second.order < oldest->second.order) oldest = it;
    if (oldest == voices_.end()) return 0;
    ALuint s = oldest->second.source;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    voices_.erase(oldest);
    return s;
  }

  // Detaching the buffer lets Update delete it later. The caller must also erase the voice, or two
  // voices could end up sharing one source.
  void Release(ALuint s) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    pool_.push_back(s);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  bool loopback_;
  std::unordered_map<int, Voice> voices_;
  std::unordered_map<uint32_t, Buffer> buffers_;
  std::vector<ALuint> pool_;
  std::vector<int16_t> scratch_;
#ifdef VOLLEYRA_OPENAL_LOOPBACK
  float carry_ = 0;  // loopback frames owed to the next update
#endif
  int next_ = 1;
  uint64_t order_ = 0;
};

}  // namespace

// On success the backend owns the device and context, and the context is left current. On failure
// nothing stays open and `why`, if given, holds the reason.
std::unique_ptr<AudioBackend> CreateOpenALBackend(std::string* why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  bool loopback = false;
#ifdef VOLLEYRA_OPENAL_LOOPBACK
  if (!device && alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (open) device = open(nullptr);
    loopback = device != nullptr;
  }
#endif
  if (!device) {
    if (why) *why = "no OpenAL device and no loopback device";
    return nullptr;
  }
  ALCint attrs[8] = {0};
#ifdef VOLLEYRA_OPENAL_LOOPBACK
  if (loopback) {
    // A loopback context has no hardware to take a format from, so it is spelled out as key and
    // value pairs ended by 0.
    ALCint a[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                  ALC_FREQUENCY, kLoopbackRate, 0};
    std::copy(std::begin(a), std::end(a), attrs);
  }
#endif
  ALCcontext* context = alcCreateContext(device, loopback ? attrs : nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (why) *why = "OpenAL context creation failed";
    return nullptr;
  }
  return std::make_unique<OpenALBackend>(device, context, loopback);
}

}  // namespace platform
