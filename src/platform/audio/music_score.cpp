/*
 * Renders a score by adding each note's waveform into one mono buffer, then scaling and
 * soft-limiting the sum. RenderMusic sizes the buffer from the score's length; AddTone and AddDrum
 * cut whatever would run past its end. The noise generator starts from a fixed seed and is shared
 * by the drums in score order, so the same score gives the same noise. The two parsers turn text
 * into the instruments and MIDI numbers a score is made of.
 */
#include "platform/audio/music_score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318530718f;

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
float MidiToHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

struct Noise {
  // A xorshift state must not be zero, or every later value would be zero too.
  uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the 32-bit range to 0..2, and the subtraction centres it on zero.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// One tone of a pitched instrument added into `out` from `start` for `seconds` (plus its release).
void AddTone(std::vector<float>& out, size_t start, float seconds, float hz, float amp, Instrument ins) {
  float release = ins == Instrument::Pad ? 0.6f : ins == Instrument::Bell ? 1.2f : 0.08f;
  // The tone's length or the room left in the buffer, whichever is smaller. The inner min keeps
  // the unsigned subtraction from wrapping when start lies past the end.
  size_t n = std::min(out.size() - std::min(out.size(), start), static_cast<size_t>((seconds + release) * kRate));
  float phase = 0, phase2 = 0;
  float lp = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    phase += hz / kRate;
    // Phase counts cycles and is kept within 0..1, which the square and triangle formulas rely on.
    phase -= std::floor(phase);
    float v = 0, env = 1;
    switch (ins) {
      case Instrument::Pluck: {  // soft square, quick decay
        v = (phase < 0.5f ? 1.0f : -1.0f) * 0.5f + std::sin(kTwoPi * phase) * 0.5f;
        // The attack reaches full level after 1/300 s, about 3 ms, so the tone does not start with
        // a click.
        env = std::min(1.0f, t * 300.0f) * std::exp(-t * 7.0f);
        break;
      }
      case Instrument::Bass: {  // triangle with a little bite
        // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        v = 0.8f * v + 0.2f * std::sin(kTwoPi * phase * 2.0f);
        env = std::min(1.0f, t * 200.0f) * std::exp(-t * 2.5f);
        break;
      }
      case Instrument::Pad: {  // two detuned sines, slow swell
        // The second sine is 0.6% sharp, so at 440 Hz the pair beats about 2.6 times a second.
        phase2 += hz * 1.006f / kRate;
        v = 0.5f * std::sin(kTwoPi * phase) + 0.5f * std::sin(kTwoPi * phase2);
        env = std::min(1.0f, t / 0.35f);
        break;
      }
      case Instrument::Lead: {  // filtered saw with vibrato
        // The pitch sways by 0.4% at 5.5 Hz, and the sway itself fades in over the first third of
        // a second.
        float vib = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t * 3.0f);
        phase2 += hz * vib / kRate;
        phase2 -= std::floor(phase2);
        float saw = 2.0f * phase2 - 1.0f;
        // A one-pole low-pass: each sample moves 18% of the way to the saw, which dulls its sharp
        // edge.
        lp += (saw - lp) * 0.18f;
        v = lp;
        env = std::min(1.0f, t * 80.0f) * (0.75f + 0.25f * std::exp(-t * 4.0f));
        break;
      }
      case Instrument::Bell: {  // sine with an inharmonic partial
        v = std::sin(kTwoPi * phase) + 0.35f * std::sin(kTwoPi * phase * 2.76f) * std::exp(-t * 6.0f);
        env = std::min(1.0f, t * 500.0f) * std::exp(-t * 2.2f);
        break;
      }
      default:
        // Drums add nothing here; RenderMusic sends them to AddDrum.
        return;
    }
    // Held part, then a release that fades to nothing without a click.
    if (t > seconds) env *= std::max(0.0f, 1.0f - (t - seconds) / release);
    out[start + i] += amp * v * env;
  }
}

void AddDrum(std::vector<float>& out, size_t start, float amp, Instrument ins, Noise& noise) {
  float length = ins == Instrument::Kick ? 0.3f : ins == Instrument::Snare ? 0.2f : 0.06f;
  size_t n = std::min(out.size() - std::min(out.size(), start), static_cast<size_t>(length * kRate));
  float phase = 0, prev = 0, lp = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float v = 0;
    if (ins == Instrument::Kick) {
      // The pitch falls from 175 Hz at the hit towards 45 Hz, which makes the thump.
      phase += (130.0f * std::exp(-t * 28.0f) + 45.0f) / kRate;
      v = std::sin(kTwoPi * phase) * std::exp(-t * 11.0f);
    } else if (ins == Instrument::Snare) {
      float x = noise.Next();
      lp += (x - lp) * 0.35f;
      phase += 185.0f / kRate;
      v = (0.7f * lp + 0.3f * std::sin(kTwoPi * phase)) * std::exp(-t * 16.0f);
    } else {
      float x = noise.Next();
      v = (x - prev) * 0.5f * std::exp(-t * 55.0f);  // a crude high-pass gives the hiss
      prev = x;
    }
    // The last 64 samples ramp down, so a drum cut off by its length or by the buffer's end does
    // not click.
    out[start + i] += amp * v * std::min(1.0f, static_cast<float>(n - i) / 64.0f);
  }
}

}  // namespace

// `out` is left as it was when the name is unknown.
bool ParseInstrument(const std::string& name, Instrument& out) {
  static const std::pair<const char*, Instrument> names[] = {
      {"pluck", Instrument::Pluck}, {"bass", Instrument::Bass}, {"pad", Instrument::Pad},
      {"lead", Instrument::Lead},   {"bell", Instrument::Bell}, {"kick", Instrument::Kick},
      {"snare", Instrument::Snare}, {"hat", Instrument::Hat}};
  for (const auto& [n, i] : names)
    if (name == n) {
      out = i;
      return true;
    }
  return false;
}

bool ParseNoteName(const std::string& text, int& midi) {
  // Semitones above C, indexed by letter from A, because an octave number changes at C.
  static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2 || text.size() > 3) return false;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = steps[letter - 'A'];
  size_t at = 1;
  if (text[at] == '#') semitone += 1, ++at;
  else if (text[at] == 'b') semitone -= 1, ++at;
  // Exactly one digit must remain. The length test comes first, so "C#" fails before a digit is
  // looked for.
  if (at + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
  int octave = text[at] - '0';
  // A4 is 12 * 5 + 9 = 69, and Eb5 is 12 * 6 + 3 = 75.
  midi = 12 * (octave + 1) + semitone;
  // midi is written even when the range test fails: "Cb0" stores 11 and returns false.
  return midi >= 12 && midi <= 120;
}

AudioClipPtr RenderMusic(const MusicScore& score) {
  const float beatSeconds = 60.0f / std::max(1.0f, score.bpm);
  std::vector<float> out(static_cast<size_t>(score.seconds() * kRate), 0.0f);
  Noise noise;
  for (const MusicVoice& voice : score.voices) {
    for (const MusicNote& note : voice.notes) {
      // At 120 bpm a beat lasts 0.5 s, so beat 4 starts at sample 88200.
      size_t start = static_cast<size_t>(note.beat * beatSeconds * kRate);
      if (start >= out.size()) continue;
      bool drum = voice.instrument == Instrument::Kick || voice.instrument == Instrument::Snare ||
                  voice.instrument == Instrument::Hat;
      if (drum) {
        AddDrum(out, start, voice.volume, voice.instrument, noise);
        continue;
      }
      // A chord shares the voice's loudness.
      float amp = voice.volume / std::sqrt(static_cast<float>(std::max<size_t>(1, note.pitches.size())));
      // Tones are held for 95% of their length, so the release begins just before the next note:
      // 0.475 s for one beat at 120 bpm.
      for (int midi : note.pitches) AddTone(out, start, note.beats * beatSeconds * 0.95f, MidiToHz(midi), amp, voice.instrument);
    }
  }
  // Leave headroom, then a soft limiter so stacked voices never clip.
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  // A silent buffer keeps a gain of 1, which avoids dividing by zero.
  float gain = peak > 0 ? 0.8f / peak : 1.0f;
  // The loudest sample enters tanh at 0.88 and comes out near 0.71.
  for (float& v : out) v = std::tanh(v * gain * 1.1f);
  return AudioClip::FromFloat(score.name, 1, kRate, std::move(out));
}

}  // namespace platform
