/*
 * Judges generated sounds by measuring their samples, with no stored audio to compare against:
 * length, peak, loudness, quiet edges, and equality between runs with the same seed. The later
 * tests turn to the clip itself, covering 16-bit conversion, the cleaning of bad values and clips
 * whose samples are made on demand. Reading a deferred clip's data is what makes it, so checks on
 * the unmade state have to come first.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace platform;

namespace {

// Root mean square, the clip's average loudness: a constant 0.5 gives 0.5. The sum is kept in
// double so that long clips lose no precision, and an empty clip gives 0 instead of dividing by
// zero.
float Rms(const AudioClip& c) {
  double sum = 0;
  for (float s : c.data()) sum += static_cast<double>(s) * s;
  return c.data().empty() ? 0.0f : static_cast<float>(std::sqrt(sum / c.data().size()));
}

// Holds a maker instead of a finished clip, so each clip is created inside the loop under its own
// trace name. Both length limits are inclusive.
struct Case {
  const char* name;
  std::function<AudioClipPtr()> make;
  float minSeconds, maxSeconds;
};

TEST(Synth, EveryEffectIsAudibleFiniteAndShort) {
  const Case cases[] = {
      {"BrickHit", [] { return Synth::BrickHit(3); }, 0.05f, 0.2f},
      {"Pickup", [] { return Synth::Pickup(); }, 0.1f, 0.4f},
      {"Coin", [] { return Synth::Coin(); }, 0.15f, 0.6f},
      {"Laser", [] { return Synth::Laser(); }, 0.2f, 0.6f},
      {"Explosion", [] { return Synth::Explosion(1); }, 0.5f, 1.5f},
      {"Loss", [] { return Synth::Loss(); }, 0.8f, 2.0f},
      {"ButtonClick", [] { return Synth::ButtonClick(); }, 0.02f, 0.1f},
      {"Heal", [] { return Synth::Heal(); }, 0.3f, 1.0f},
      {"Whoosh", [] { return Synth::Whoosh(); }, 0.2f, 0.6f},
      {"Roar", [] { return Synth::Roar(); }, 0.6f, 1.6f},
      {"Thud", [] { return Synth::Thud(); }, 0.2f, 0.8f},
      {"FireBreath", [] { return Synth::FireBreath(); }, 0.5f, 1.5f},
      {"Impact", [] { return Synth::Impact(); }, 0.1f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClipPtr clip = c.make();
    ASSERT_TRUE(clip);
    // Made on first use: its length is known before any sample is.
    EXPECT_FALSE(clip->made());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), Synth::kRate);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    float peak = 0;
    bool finite = true;
    // This call to data() makes the samples, so the made() check above has to stay ahead of it.
    for (float s : clip->data()) {
      // Tracked apart from the peak because std::max(peak, NaN) keeps the old peak, and a NaN
      // would otherwise go unnoticed.
      finite = finite && std::isfinite(s);
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_TRUE(clip->made());
    EXPECT_EQ(clip->data().size(), clip->samples());
    EXPECT_TRUE(finite);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);
    // A lone spike could satisfy the peak check, so the average must show sound as well.
    EXPECT_GT(Rms(*clip), 0.01f);
    // Declicked: the very first and last samples are near silence.
    EXPECT_LT(std::fabs(clip->data().front()), 0.05f);
    EXPECT_LT(std::fabs(clip->data().back()), 0.05f);
  }
}

TEST(Synth, SeedsVaryHitsRepeatably) {
  auto a = Synth::BrickHit(1), b = Synth::BrickHit(1), c = Synth::BrickHit(2);
  // Exact equality, sample for sample: the same seed has to repeat without any rounding
  // difference.
  EXPECT_EQ(a->data(), b->data());
  EXPECT_NE(a->data(), c->data());
}

TEST(Synth, BattleMusicLastsWholeBarsAndDependsOnSeed) {
  auto m = Synth::BattleMusic(7, 4, 120.0f);
  // 4 bars of 4 beats at 120 bpm.
  EXPECT_NEAR(m->length(), 8.0f, 0.01f);
  EXPECT_GT(Rms(*m), 0.05f);
  // Sound throughout: every second holds something audible.
  for (int s = 0; s < 8; ++s) {
    float peak = 0;
    // Window s covers samples s * kRate up to (s + 1) * kRate. The size check matters in the last
    // one, since the length may fall up to 0.01 s short of 8.
    for (size_t i = s * Synth::kRate; i < (s + 1) * static_cast<size_t>(Synth::kRate) && i < m->data().size(); ++i)
      peak = std::max(peak, std::fabs(m->data()[i]));
    EXPECT_GT(peak, 0.1f) << "second " << s;
  }
  EXPECT_EQ(Synth::BattleMusic(7, 4, 120.0f)->data(), m->data());
  EXPECT_NE(Synth::BattleMusic(8, 4, 120.0f)->data(), m->data());
}

TEST(AudioClipData, Pcm16RoundTripAndSanitising) {
  auto clip = AudioClip::FromPCM16("t", 2, 22050, {0, 16384, -32768, 32767, 100});
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 2u);  // the odd trailing sample is dropped
  // Length counts stereo frames, not single values: two frames at 22050 Hz.
  EXPECT_NEAR(clip->length(), 2.0f / 22050, 1e-7);
  auto back = clip->ToPCM16();
  EXPECT_EQ(back[1], 16384);
  // The lowest 16-bit value comes back one step higher, so the round trip is not exact at that
  // end.
  EXPECT_EQ(back[2], -32767);
  auto bad = AudioClip::FromFloat("nan", 1, 44100, {NAN, 2.0f, -INFINITY});
  // NaN and infinity become silence, while a finite value out of range is clamped: 2.0 turns into
  // 1.0 but -INFINITY into 0.
  EXPECT_EQ(bad->data(), (std::vector<float>{0.0f, 1.0f, 0.0f}));
}

TEST(AudioClipData, DeferredClipIsMadeOnceAndKeepsItsToldLength) {
  int calls = 0;
  // A maker that returns too many samples, one of them broken: the told length holds.
  auto longer = AudioClip::Deferred("long", 2, 22050, 2, [&] {
    ++calls;
    return std::vector<float>{0.5f, NAN, 3.0f, -0.25f, 0.1f, 0.2f};
  });
  // Two frames of two channels make four values, so the maker's last two are cut. Asking for the
  // frame count must not run the maker.
  EXPECT_EQ(longer->samples(), 2u);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(longer->ToPCM16().size(), 4u);
  EXPECT_EQ(longer->data(), (std::vector<float>{0.5f, 0.0f, 1.0f, -0.25f}));
  // ToPCM16 made the samples and data() reused them, hence a single call.
  EXPECT_EQ(calls, 1);
  // Too few: padded with silence, so a player never reads past the end.
  auto shorter = AudioClip::Deferred("short", 1, 44100, 3, [] { return std::vector<float>{0.5f}; });
  EXPECT_EQ(shorter->data(), (std::vector<float>{0.5f, 0.0f, 0.0f}));
}

}  // namespace
