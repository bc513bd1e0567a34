/*
 * Steps an audio source through simulated time and checks both what it reports and which voices
 * the null backend holds. The tests put a source on a new object, start a sound, step the engine
 * and compare the two sides. The last test leaves the engine out and polls an OpenAL backend by
 * hand, skipping where none can be created.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine_fixture.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/synth.h"

using namespace platform;

namespace {

class AudioSourceTest : public testsupport::EngineTest {
 protected:
  // At 1000 Hz mono one sample lasts a millisecond, so Tone(0.5f) holds 500 samples and plays for
  // half a second.
  AudioClipPtr Tone(float seconds) {
    return AudioClip::FromFloat("tone", 1, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.5f));
  }
  AudioSource* Source(AudioClipPtr clip = nullptr) {
    auto* s = Make("Speaker")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  // The cast is to a reference, so any other backend throws std::bad_cast here instead of handing
  // the tests a null pointer.
  NullAudioBackend& Null() { return dynamic_cast<NullAudioBackend&>(engine().Service<AudioDevice>().backend()); }
};

TEST_F(AudioSourceTest, HeadlessUsesTheNullBackend) {
  EXPECT_STREQ(engine().Service<AudioDevice>().backendName(), "null");
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
  AudioSource* s = Source(Tone(0.5f));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // The checks at 0.4 s and 0.6 s leave 0.1 s on either side of the clip's end, so frame rounding
  // cannot decide the result.
  StepSeconds(0.4f);
  EXPECT_TRUE(s->isPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopLoopPitchAndRestart) {
  AudioSource* s = Source(Tone(0.5f));
  s->loop = true;
  s->Play();
  // Four times the clip's length, so only looping can keep it playing.
  StepSeconds(2.0f);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Null().activeVoices(), 0);

  s->loop = false;
  s->pitch = 2.0f;  // twice as fast: over in a quarter second
  s->Play();
  // Past the 0.25 s of double speed but short of the normal 0.5 s, so this passes only if pitch
  // shortens playback.
  StepSeconds(0.3f);
  EXPECT_FALSE(s->isPlaying());

  // Play again restarts rather than stacking.
  s->pitch = 1.0f;
  s->Play();
  s->Play();
  EXPECT_EQ(Null().activeVoices(), 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopWithTheSource) {
  AudioSource* s = Source();
  auto hit = Tone(0.3f);
  s->PlayOneShot(hit);
  Step(3);
  s->PlayOneShot(hit, 0.5f);
  EXPECT_EQ(s->oneShotCount(), 2);
  EXPECT_FALSE(s->isPlaying());  // one-shots are not the source's own clip
  EXPECT_TRUE(s->isSounding());
  // The second was started at half the source's volume.
  ASSERT_EQ(Null().voices().size(), 2u);
  EXPECT_FLOAT_EQ(Null().voices()[1].volume, 0.5f);
  // The second one-shot has now had 0.27 s of its 0.3 s. The first has had the three earlier
  // frames as well, which carry it past its end.
  StepSeconds(0.27f);
  EXPECT_EQ(s->oneShotCount(), 1);  // the first has ended, the second still sounds
  s->Stop();
  EXPECT_FALSE(s->isSounding());
}

TEST_F(AudioSourceTest, VolumeChangesApplyWhilePlayingAndDisableStops) {
  AudioSource* s = Source(Tone(5.0f));
  s->Play();
  s->volume = 0.25f;
  // The new volume is looked for on the voice after a frame has run, whereas deactivating the
  // object below must silence it with no step between.
  Step();
  ASSERT_EQ(Null().voices().size(), 1u);
  EXPECT_FLOAT_EQ(Null().voices()[0].volume, 0.25f);
  s->mute = true;
  Step();
  EXPECT_FLOAT_EQ(Null().voices()[0].volume, 0.0f);
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Null().activeVoices(), 0);
}

TEST_F(AudioSourceTest, NothingToPlayIsHarmless) {
  AudioSource* s = Source();
  s->Play();
  s->PlayOneShot(nullptr);
  s->PlayOneShot(AudioClip::FromFloat("empty", 1, 44100, {}));
  EXPECT_FALSE(s->isSounding());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
  AudioSource* s = Source(Tone(5.0f));
  s->Play();
  // The source goes with its object, so s must not be used after this and the check asks the
  // backend instead.
  DestroyImmediate(s->gameObject());
  Step();
  EXPECT_EQ(Null().activeVoices(), 0);
}

// The real backend on whatever this machine has: a sound device or the silent loopback one.
TEST(OpenALBackend, VoicesEndWhenTheirClipHasPlayed) {
  std::string why;
  auto backend = CreateOpenALBackend(&why);
  if (!backend) GTEST_SKIP() << why;
  auto clip = Synth::ButtonClick();
  int v = backend->Play(clip, 1.0f, 1.0f, false);
  ASSERT_GT(v, 0);
  EXPECT_TRUE(backend->IsPlaying(v));
  // A looping voice of the same clip is the control: it must outlive the first, which shows that
  // voices end one by one.
  int loopVoice = backend->Play(clip, 1.0f, 1.0f, true);
  // A real device plays in real time, the loopback one as fast as frames are rendered.
  for (int i = 0; i < 200 && backend->IsPlaying(v); ++i) {
    backend->Update(1.0f / 60.0f);
    // Without the 5 ms sleep a real device would get all 200 rounds before the click had time to
    // sound. With it the loop allows at least a second.
    if (std::string(backend->name()) == "openal") {
      struct timespec ts{0, 5'000'000};
      nanosleep(&ts, nullptr);
    }
  }
  EXPECT_FALSE(backend->IsPlaying(v));
  EXPECT_TRUE(backend->IsPlaying(loopVoice));
  backend->Stop(loopVoice);
  EXPECT_FALSE(backend->IsPlaying(loopVoice));
}

}  // namespace
