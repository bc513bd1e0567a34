// Background music: the every-frame rule with its log lines, tracks made only when someone can hear
// them, and the designer's tracks in assets/music.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <set>

#include "board/BoardData.h"
#include "engine_fixture.h"
#include "loopback_server.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/data/data_file.h"
#include "platform/prefs/player_prefs.h"
#include "story/BackGroundAudio.h"
#include "story/MusicLibrary.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::LazyAudioClip;

// A backend a player could hear: keeps time like the null one but is not "null".
class AudibleBackend : public platform::NullAudioBackend {
 public:
  const char* name() const override { return "test-speaker"; }
};

// BackGroundAudio sits on a parent object and its AudioSource on a child. Tests count log lines to
// see how often a track was started, and `renders` to see how often samples were made.
class MusicTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The sink goes in before the component is made, so nothing it logs is lost. It captures this
    // fixture, so TearDown takes it out first.
    sink = platform::Debug::AddSink([this](bool, std::string_view line) { log.emplace_back(line); });
    auto* go = Make("BackGroundAudio");
    audio = go->AddComponent<BackGroundAudio>();
    music = Make("Music", go->transform())->AddComponent<AudioSource>();
    audio->BackgroundSounds = music;
  }
  void TearDown() override {
    platform::Debug::RemoveSink(sink);
    EngineTest::TearDown();
  }
  // A short track that counts how often its samples are made.
  std::shared_ptr<LazyAudioClip> Track(float seconds) {
    // The length is given up front, so a track can be timed before its samples exist. At 1000 Hz
    // mono, 0.5 seconds makes 500 samples of 0.1.
    return std::make_shared<LazyAudioClip>("t", seconds, [this, seconds] {
      ++renders;
      return AudioClip::FromFloat("t", 1, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
    });
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  int sink = 0;
  std::vector<std::string> log;
  // Atomic because samples may be made on a worker thread while the test reads this.
  std::atomic<int> renders{0};
  BackGroundAudio* audio = nullptr;
  AudioSource* music = nullptr;
};

TEST_F(MusicTest, OneTrackRepeatsBackToBackAndStopsForGoodWhenSwitchedOff) {
  audio->BackGroundSounds = {Track(0.5f)};
  Step();
  EXPECT_FALSE(music->isPlaying());  // off until a level is selected
  audio->PlayBackGroundSound(true);
  Step();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Count("CurrentSound :0"), 1);
  EXPECT_EQ(Count("BackGroundSounds.Count :1"), 1);
  // The 0.5 second track ends near 0.5, 1.0 and 1.5 seconds, so 1.6 seconds covers three restarts
  // with a few frames to spare.
  StepSeconds(1.6f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Count("CurrentSound :0"), 4);  // started, then after each of three endings
  EXPECT_EQ(Count("BackGroundSounds.Count :1"), 4);

  audio->PlayBackGroundSound(false);
  Step();
  EXPECT_FALSE(music->isPlaying());
  StepSeconds(1.0f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(Count("CurrentSound :0"), 4);
  // Nobody could hear any of it, so no track was ever synthesised.
  EXPECT_EQ(renders, 0);
}

TEST_F(MusicTest, AnAudibleTrackIsMadeOnceOnAWorkerAndPlaysWhenItsSamplesArrive) {
  platform::AudioDevice::Get().SetBackend(std::make_unique<AudibleBackend>());
  audio->BackGroundSounds = {Track(0.5f)};
  audio->PlayBackGroundSound(true);
  // The samples come from a real thread, so this waits in wall-clock time; stepping the virtual
  // clock alone could use up its seconds before the worker is done.
  ASSERT_TRUE(testsupport::PumpUntil(engine(), [&] { return music->isPlaying(); }));
  ASSERT_TRUE(music->clip);
  EXPECT_EQ(music->clip->frequency(), 1000);  // the track itself, not a stand-in
  EXPECT_FLOAT_EQ(music->clip->data()[0], 0.1f);
  // Repeats near 0.5 and 1.0 seconds give at least three starts, yet the render count must stay at
  // one: samples are kept between repeats.
  StepSeconds(1.2f);
  EXPECT_EQ(renders, 1);
  EXPECT_GE(Count("CurrentSound :0"), 3);

  // Music turned down to nothing: a silent stand-in keeps the time.
  BackGroundAudio::SetMusicVolume(0);
  // The default of -1 tells a stored 0 from a volume that was never saved.
  EXPECT_EQ(platform::PlayerPrefs::GetInt(BackGroundAudio::MusicVolumeKey, -1), 0);
  EXPECT_FLOAT_EQ(platform::AudioDevice::Get().groupVolume(AudioSource::Group::Music), 0.0f);
  EXPECT_FLOAT_EQ(platform::AudioDevice::Get().groupVolume(AudioSource::Group::Effects), 1.0f);
  BackGroundAudio::SetMuted(true);
  EXPECT_FLOAT_EQ(platform::AudioDevice::Get().groupVolume(AudioSource::Group::Effects), 0.0f);
}

TEST(MusicLibraryTest, TheShippedTracksLoadAndEachLastsOverAMinute) {
  auto tracks = MusicLibrary::Load(MusicLibrary::MusicDir());
  ASSERT_GE(tracks.size(), 3u);
  std::set<std::string> names;
  for (const auto& t : tracks) {
    EXPECT_GE(t->length(), 60.0f) << t->name();
    names.insert(t->name());
  }
  // The set drops repeats, so equal sizes mean no two tracks share a name.
  EXPECT_EQ(names.size(), tracks.size());
}

TEST(MusicLibraryTest, ABadScoreNamesItsFileAndField) {
  // An unfinished score, valid up to the opening of its voices; a case adds one voice and the
  // closing brackets. That leaves a single fault to find, such as volume 2 where the others have
  // 0.5.
  const std::string good = R"({"name":"x","bpm":120,"beatsPerBar":4,"bars":2,"voices":[)";
  struct Case {
    std::string text;
    const char* field;
  } cases[] = {
      {"not json", "is not valid JSON"},
      {R"({"name":"x","beatsPerBar":4,"bars":2,"voices":[{"instrument":"lead","volume":0.5,"pattern":"A4"}]})", "/bpm"},
      {good + R"({"instrument":"tuba","volume":0.5,"pattern":"A4"}]})", "/voices/0/instrument"},
      {good + R"({"instrument":"lead","volume":0.5,"pattern":"A4 H4"}]})", "/voices/0/pattern"},
      {good + R"({"instrument":"kick","volume":0.5,"pattern":"A4"}]})", "/voices/0/pattern"},
      {good + R"({"instrument":"lead","volume":2,"pattern":"A4"}]})", "/voices/0/volume"},
      {good + R"({"instrument":"lead","volume":0.5,"pattern":"A4:0"}]})", "/voices/0/pattern"},
  };
  for (const Case& c : cases) {
    try {
      MusicLibrary::ReadScore(c.text, "song.json");
      ADD_FAILURE() << c.text;
    } catch (const Corvane::Volleyra::BoardDataError& e) {
      EXPECT_NE(std::string(e.what()).find("song.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST(MusicLibraryTest, PatternsRepeatOverTheirBarsAndTheScoreRendersToItsLength) {
  // The bass pattern, three beats of A2 and one of rest, fills a bar of four. Bars count from 0
  // and toBar itself is left out, so it starts at beats 4 and 8; the rest adds no note. The pad
  // has no bar limits and repeats its chord in all four bars.
  auto score = MusicLibrary::ReadScore(
      R"({"name":"s","bpm":120,"beatsPerBar":4,"bars":4,"voices":[
          {"instrument":"bass","volume":0.5,"pattern":"A2:3 r:1","fromBar":1,"toBar":3},
          {"instrument":"pad","volume":0.5,"pattern":["A3+C4+E4:4"]}]})",
      "s.json");
  ASSERT_EQ(score.voices.size(), 2u);
  const auto& bass = score.voices[0].notes;
  ASSERT_EQ(bass.size(), 2u);  // bars 1 and 2 only
  EXPECT_FLOAT_EQ(bass[0].beat, 4.0f);
  EXPECT_FLOAT_EQ(bass[1].beat, 8.0f);
  // A2 is MIDI note 45: A4 is 69, less two octaves of 12.
  EXPECT_EQ(bass[0].pitches, std::vector<int>{45});
  EXPECT_EQ(score.voices[1].notes.size(), 4u);
  EXPECT_EQ(score.voices[1].notes[0].pitches.size(), 3u);
  auto clip = platform::RenderMusic(score);
  // Four bars of four beats are 16 beats, and at 120 beats a minute each lasts half a second: 8
  // seconds.
  EXPECT_NEAR(clip->length(), 8.0f, 0.01f);
  float peak = 0;
  for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);
}

}  // namespace
