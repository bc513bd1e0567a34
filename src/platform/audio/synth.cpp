/*
 * Computes mono sound clips from formulas: oscillators driven by a phase counted in cycles, seeded
 * noise, one-pole filtering and exponential decays. Each effect hands a fill function to Make,
 * which defers it, then runs it on a zeroed buffer, scales the result to a set peak and fades both
 * ends. Gains inside a fill therefore only balance its layers against each other. BattleMusic
 * instead renders at once, adding overlapping notes and drums into one buffer before the same
 * scaling and fading.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Small deterministic generator so clips do not depend on the game's random stream.
struct Rng {
  uint32_t s;
  // Zero would make every later xorshift result zero, so a seed that scrambles to it becomes 1.
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) { if (!s) s = 1; }
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
  // and never rounds up to 1.
  float Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }     // [0, 1)
  float Signed() { return Unit() * 2.0f - 1.0f; }                  // [-1, 1)
};

// Drops any fraction of a sample; 0.5 s gives 22050. Make uses it for both the declared length and
// the buffer, so the two agree.
size_t Frames(float seconds) { return static_cast<size_t>(seconds * Synth::kRate); }
std::vector<float> Buffer(float seconds) { return std::vector<float>(Frames(seconds)); }

// Short fades at both ends keep clips from clicking when they start or stop.
void Declick(std::vector<float>& s, float fadeIn = 0.002f, float fadeOut = 0.006f) {
  size_t in = std::min(s.size(), static_cast<size_t>(fadeIn * Synth::kRate));
  size_t out = std::min(s.size(), static_cast<size_t>(fadeOut * Synth::kRate));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Scales the loudest sample to peak in either direction. Near-silent input is left alone, which
// also avoids dividing by zero.
void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 1e-6f) for (float& v : s) v *= peak / m;
}

// An effect's length is fixed here; its samples are made when it is first played, so a run that
// never plays it (a headless one) never spends the time.
template <typename Fill>
AudioClipPtr Make(const char* name, float seconds, float peak, Fill fill) {
  // The lambda holds its values by copy because it runs after Make has returned; the fills capture
  // by value for the same reason.
  return AudioClip::Deferred(name, 1, Synth::kRate, Frames(seconds), [seconds, peak, fill] {
    auto s = Buffer(seconds);
    fill(s);
    Normalize(s, peak);
    Declick(s);
    return s;
  });
}

// Phase is in cycles, not radians, and only its fraction counts: 3.25 gives 1 and 3.75 gives -1.
float Square(float phase) { return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f; }
// Rises from -1 at phase 0 to 1 at 0.5 and falls back; 0.25 and 0.75 both give 0.
float Triangle(float phase) {
  float p = std::fmod(phase, 1.0f);
  return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
}

// One-pole low-pass, enough to shape noise.
struct LowPass {
  float y = 0, a;
  // a is the share of the remaining distance covered per sample; a 400 Hz cutoff gives about
  // 0.055.
  explicit LowPass(float cutoffHz) : a(1.0f - std::exp(-kTwoPi * cutoffHz / Synth::kRate)) {}
  // Leaves y alone, so the cutoff can be swept on every sample without a jump in the output.
  void Set(float cutoffHz) { a = 1.0f - std::exp(-kTwoPi * cutoffHz / Synth::kRate); }
  float operator()(float x) { return y += a * (x - y); }
};

// A struck body: a sine whose pitch falls from base + drop towards base, over a burst of noise.
struct FallingTone {
  // base and drop are in hertz, dropRate and decay are exponential rates per second. Callers fill
  // these by position, so the order matters.
  float base, drop, dropRate, gain, decay;
};
void Struck(std::vector<float>& s, uint32_t seed, float noiseCutoffHz, FallingTone tone, float noiseGain,
            float noiseDecay) {
  Rng rng(seed);
  LowPass lp(noiseCutoffHz);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / Synth::kRate;
    // Adding up per-sample steps keeps the wave continuous while the pitch changes. With base 40,
    // drop 90 and dropRate 10, it starts at 130 Hz and is near 73 Hz after 0.1 s.
    phase += (tone.drop * std::exp(-t * tone.dropRate) + tone.base) / Synth::kRate;
    s[i] = tone.gain * std::sin(kTwoPi * phase) * std::exp(-t * tone.decay) +
           noiseGain * lp(rng.Signed()) * std::exp(-t * noiseDecay);
  }
}

}  // namespace

AudioClipPtr Synth::BrickHit(uint32_t seed) {
  return Make("BrickHit", 0.12f, 0.7f, [=](std::vector<float>& s) {
    // Each seeded effect adds its own offset, so the same seed starts them on different random
    // streams.
    Rng rng(seed + 11);
    float pitch = 1.0f + rng.Signed() * 0.06f;
    float f = 880.0f * pitch, phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      phase += f * (1.0f + 0.5f * std::exp(-t * 120.0f)) / kRate;  // a quick downward chirp gives the "tok"
      float body = std::sin(kTwoPi * phase) + 0.3f * std::sin(kTwoPi * phase * 2.01f);
      // The click fades with a time constant of about 1 ms against 26 ms for the body, so it
      // colours only the attack.
      float click = rng.Signed() * std::exp(-t * 900.0f);
      s[i] = body * std::exp(-t * 38.0f) + 0.6f * click;
    }
  });
}

AudioClipPtr Synth::Pickup() {
  return Make("Pickup", 0.22f, 0.8f, [=](std::vector<float>& s) {
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // Glides from 620 to 1488 Hz by equal ratios in equal times. The 0.22 must match the length
      // given to Make.
      float f = 620.0f * std::pow(2.4f, t / 0.22f);
      phase += f / kRate;
      float env = std::min(1.0f, t * 200.0f) * std::exp(-t * 9.0f);
      s[i] = env * (0.6f * Square(phase) * 0.5f + std::sin(kTwoPi * phase) + 0.25f * std::sin(kTwoPi * phase * 3));
    }
  });
}

AudioClipPtr Synth::Coin() {
  return Make("Coin", 0.38f, 0.7f, [=](std::vector<float>& s) {
    const float notes[2] = {987.77f, 1318.51f};  // B5 then E6
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      bool second = t >= 0.07f;
      // Restarts the decay for the second note, while phase runs on so the wave does not jump at
      // the change.
      float local = second ? t - 0.07f : t;
      phase += notes[second ? 1 : 0] / kRate;
      float env = std::exp(-local * (second ? 9.0f : 30.0f));
      s[i] = env * (0.7f * Square(phase) * 0.4f + std::sin(kTwoPi * phase) + 0.3f * std::sin(kTwoPi * phase * 2));
    }
  });
}

AudioClipPtr Synth::Laser() {
  return Make("Laser", 0.4f, 0.65f, [=](std::vector<float>& s) {
    float phase = 0, mod = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // Falls from 2340 Hz towards 140, reaching about 274 at the end of the clip.
      float f = 2200.0f * std::exp(-t * 7.0f) + 140.0f;
      mod += f * 0.5f / kRate;
      // The modulator runs at half of f and swings the pitch by up to 300 Hz either way.
      phase += (f + 300.0f * std::sin(kTwoPi * mod)) / kRate;
      float env = std::exp(-t * 5.0f);
      s[i] = env * (std::sin(kTwoPi * phase) + 0.35f * Square(phase));
    }
  });
}

AudioClipPtr Synth::Explosion(uint32_t seed) {
  return Make("Explosion", 1.1f, 0.9f, [=](std::vector<float>& s) {
    Rng rng(seed + 23);
    LowPass lp(2400.0f), rumble(180.0f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // Closes the filter from 3200 Hz towards 200. This replaces the constructor's cutoff before
      // the first sample.
      lp.Set(200.0f + 3000.0f * std::exp(-t * 6.0f));
      // One draw feeds both filters, so the crack and the rumble are shaped from the same noise.
      float n = rng.Signed();
      float crack = lp(n) * std::exp(-t * 4.0f);
      float low = rumble(n) * 3.0f * std::exp(-t * 2.5f);
      phase += (70.0f * std::exp(-t * 3.0f) + 35.0f) / kRate;
      float thump = std::sin(kTwoPi * phase) * std::exp(-t * 7.0f);
      s[i] = crack + low + 0.9f * thump;
    }
  });
}

AudioClipPtr Synth::Loss() {
  return Make("Loss", 1.3f, 0.7f, [=](std::vector<float>& s) {
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // Falls two octaves, 440 to 110 Hz, over the 1.3 s clip, with a 6 Hz wobble of 2 % either
      // way.
      float f = 440.0f * std::pow(0.25f, t / 1.3f) * (1.0f + 0.02f * std::sin(kTwoPi * 6.0f * t));
      phase += f / kRate;
      float env = std::min(1.0f, t * 50.0f) * (1.0f - t / 1.3f);
      s[i] = env * (Triangle(phase) + 0.3f * std::sin(kTwoPi * phase * 2));
    }
  });
}

AudioClipPtr Synth::ButtonClick() {
  return Make("ButtonClick", 0.045f, 0.6f, [=](std::vector<float>& s) {
    Rng rng(5);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      phase += 1800.0f / kRate;
      s[i] = std::sin(kTwoPi * phase) * std::exp(-t * 140.0f) + 0.3f * rng.Signed() * std::exp(-t * 600.0f);
    }
  });
}

AudioClipPtr Synth::Heal() {
  return Make("Heal", 0.7f, 0.6f, [=](std::vector<float>& s) {
    const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int k = 0; k < 4; ++k) {
      // Notes enter 90 ms apart and ring to the end of the clip, so they overlap and must be added
      // to the zeroed buffer, not assigned.
      size_t start = static_cast<size_t>(k * 0.09f * kRate);
      float phase = 0;
      for (size_t i = start; i < s.size(); ++i) {
        float t = static_cast<float>(i - start) / kRate;
        phase += notes[k] / kRate;
        s[i] += std::exp(-t * 5.0f) * (std::sin(kTwoPi * phase) + 0.2f * std::sin(kTwoPi * phase * 3.0f)) *
                (1.0f + 0.3f * std::sin(kTwoPi * 9.0f * t));
      }
    }
  });
}

AudioClipPtr Synth::Whoosh(uint32_t seed) {
  return Make("Whoosh", 0.35f, 0.6f, [=](std::vector<float>& s) {
    Rng rng(seed + 31);
    LowPass lp(300.0f);
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float u = t / 0.35f;
      // u runs from 0 to 1 over the clip, so the cutoff climbs from 300 to 1800 Hz at the middle
      // and returns; the loudness follows the same arch.
      lp.Set(300.0f + 1500.0f * std::sin(3.14159f * u));
      s[i] = lp(rng.Signed()) * std::sin(3.14159f * u);
    }
  });
}

AudioClipPtr Synth::Roar(uint32_t seed) {
  return Make("Roar", 1.2f, 0.85f, [=](std::vector<float>& s) {
    Rng rng(seed + 41);
    LowPass lp(900.0f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // Stays between 47 and 143 Hz. This draw and the one in the filter input alternate on one
      // stream, so an extra draw would change the whole clip for a given seed.
      float f = 95.0f + 40.0f * std::sin(kTwoPi * 0.6f * t) + 8.0f * rng.Signed();
      phase += f / kRate;
      float saw = 2.0f * std::fmod(phase, 1.0f) - 1.0f;
      float env = std::min(1.0f, t * 6.0f) * std::max(0.0f, 1.0f - t / 1.2f);
      s[i] = env * lp(saw * 0.8f + 0.5f * rng.Signed());
    }
  });
}

AudioClipPtr Synth::Thud(uint32_t seed) {
  return Make("Thud", 0.5f, 0.9f, [=](std::vector<float>& s) {
    // The tone falls from 130 Hz towards 40 over dull noise.
    Struck(s, seed + 53, 400.0f, {40.0f, 90.0f, 10.0f, 1.0f, 9.0f}, 0.8f, 14.0f);
  });
}

AudioClipPtr Synth::FireBreath(uint32_t seed) {
  return Make("FireBreath", 1.0f, 0.7f, [=](std::vector<float>& s) {
    Rng rng(seed + 61);
    LowPass lp(1200.0f);
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float env = std::min(1.0f, t * 10.0f) * std::max(0.0f, 1.0f - t);
      // About 0.3 % of samples, some 132 a second, become pops. They bypass the low-pass, which
      // would smear them.
      float crackle = (rng.Unit() > 0.997f) ? rng.Signed() * 2.0f : 0.0f;
      s[i] = env * (lp(rng.Signed()) + crackle * 0.3f);
    }
  });
}

AudioClipPtr Synth::Impact(uint32_t seed) {
  return Make("Impact", 0.3f, 0.8f, [=](std::vector<float>& s) {
    // Same recipe as Thud, but falling from 380 Hz towards 80 under brighter, louder noise.
    Struck(s, seed + 71, 3000.0f, {80.0f, 300.0f, 20.0f, 0.8f, 14.0f}, 1.0f, 25.0f);
  });
}

AudioClipPtr Synth::BattleMusic(uint32_t seed, int bars, float bpm) {
  Rng rng(seed + 97);
  bars = std::max(1, bars);
  bpm = std::clamp(bpm, 40.0f, 240.0f);
  const float beat = 60.0f / bpm;
  // Rounded once, so all beats are equally long and the buffer ends on a bar line. At 124 bpm a
  // beat is 21338 samples and eight bars are 682816.
  const size_t beatSamples = static_cast<size_t>(beat * kRate);
  const size_t total = beatSamples * 4 * bars;
  std::vector<float> s(total, 0.0f);

  // Minor-key progressions as semitone offsets of each bar's root from the key's tonic.
  static const int progressions[4][4] = {{0, 8, 3, 10}, {0, 5, 8, 7}, {0, 10, 8, 7}, {0, 3, 5, 7}};
  // Progression, key and arpeggio are drawn in this order; reordering the draws would change the
  // tune of existing seeds.
  const int* prog = progressions[rng.Next() % 4];
  const float tonic = 110.0f * std::pow(2.0f, static_cast<float>(rng.Next() % 5) / 12.0f);  // A2..C#3
  auto freq = [&](int semis) { return tonic * std::pow(2.0f, semis / 12.0f); };
  const int arpPattern = static_cast<int>(rng.Next() % 3);

  auto addTone = [&](size_t start, float seconds, float f, float amp, float decay, int wave) {
    // The inner min keeps the unsigned subtraction from wrapping: a start past the end gives n =
    // 0, and a note that overruns is cut at the end.
    size_t n = std::min(total - std::min(total, start), static_cast<size_t>(seconds * kRate));
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      phase += f / kRate;
      float v = wave == 0 ? std::sin(kTwoPi * phase) : wave == 1 ? Triangle(phase) : Square(phase) * 0.5f;
      // A 2.5 ms attack, the decay, then a ramp over the last 200 samples, so even a cut note ends
      // without a click.
      float env = std::min(1.0f, t * 400.0f) * std::exp(-t * decay) * std::min(1.0f, static_cast<float>(n - i) / 200.0f);
      s[start + i] += amp * v * env;
    }
  };
  // Shared by all drum hits, so successive hits differ, and their order is part of what a seed
  // produces.
  Rng noise(seed + 5);
  auto addNoise = [&](size_t start, float seconds, float amp, float decay, float cutoff) {
    size_t n = std::min(total - std::min(total, start), static_cast<size_t>(seconds * kRate));
    LowPass lp(cutoff);
    float prev = 0;
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      float x = noise.Signed();
      float hp = x - prev;  // a crude high-pass gives the hats their hiss
      prev = x;
      // Above 5000 the cutoff only selects the differenced noise; the low-pass is not run.
      s[start + i] += amp * (cutoff > 5000 ? hp : lp(x)) * std::exp(-t * decay);
    }
  };
  auto addKick = [&](size_t start) {
    size_t n = std::min(total - std::min(total, start), static_cast<size_t>(0.25f * kRate));
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      phase += (150.0f * std::exp(-t * 25.0f) + 45.0f) / kRate;
      s[start + i] += 0.9f * std::sin(kTwoPi * phase) * std::exp(-t * 12.0f);
    }
  };

  const int chord[3] = {0, 3, 7};  // minor triad
  for (int bar = 0; bar < bars; ++bar) {
    int root = prog[bar % 4];
    size_t barStart = beatSamples * 4 * bar;
    for (int b = 0; b < 4; ++b) {
      size_t at = barStart + beatSamples * b;
      addKick(at);
      if (b % 2 == 1) addNoise(at, 0.18f, 0.35f, 18.0f, 1800.0f);  // snare
      addNoise(at + beatSamples / 2, 0.05f, 0.12f, 60.0f, 8000.0f);  // off-beat hat
      // Bass: root on the beat, octave on the off-beat.
      addTone(at, beat * 0.45f, freq(root) * 0.5f, 0.45f, 4.0f, 1);
      addTone(at + beatSamples / 2, beat * 0.4f, freq(root), 0.3f, 6.0f, 1);
    }
    // Arpeggio in sixteenths over the chord, two octaves up.
    for (int k = 0; k < 16; ++k) {
      // Indexes chord as 0 1 2, as 0 1 2 1, or as 2 1 0. The three-note patterns shift against the
      // beat and restart with each bar.
      int idx = arpPattern == 0 ? k % 3 : arpPattern == 1 ? (k % 4 == 3 ? 1 : k % 4 % 3) : (2 - k % 3);
      int octave = (k / 8) % 2;
      // Multiplying before dividing keeps rounding from building up: with 21338-sample beats, k =
      // 15 lands at 80017, not 80010.
      size_t at = barStart + beatSamples * k / 4;
      // With the final halving, the first eight notes sound one octave above the chord tone and
      // the last eight two.
      addTone(at, beat * 0.24f, freq(root + chord[idx] + 12 * (2 + octave)) * 0.5f, 0.16f, 10.0f, 2);
    }
    // A held pad under the bar.
    for (int c : chord) addTone(barStart, beat * 4.0f, freq(root + c + 12), 0.07f, 0.4f, 0);
  }
  Normalize(s, 0.75f);
  Declick(s, 0.002f, 0.01f);
  // The helper lambdas refer to s, so none may be called after this move.
  return AudioClip::FromFloat("BattleMusic", 1, kRate, std::move(s));
}

}  // namespace platform
