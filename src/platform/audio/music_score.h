#pragma once
// A piece of music as notes: voices of one instrument each, every note placed on the beat grid.
// The designer's tracks (assets/music) are read into this form and rendered by the synthesiser.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

enum class Instrument { Pluck, Bass, Pad, Lead, Bell, Kick, Snare, Hat };

// "pluck", "bass", ... ; false for a name that is not an instrument.
bool ParseInstrument(const std::string& name, Instrument& out);
// "A4", "C#3", "Eb5" -> MIDI number (A4 = 69); false when the text is not a note.
bool ParseNoteName(const std::string& text, int& midi);

struct MusicNote {
  float beat = 0;            // start, in beats from the track's start
  float beats = 1;           // length
  std::vector<int> pitches;  // MIDI numbers sounding together; drums ignore them
};

struct MusicVoice {
  Instrument instrument = Instrument::Pluck;
  float volume = 0.5f;
  std::vector<MusicNote> notes;
};

struct MusicScore {
  std::string name;
  float bpm = 120;
  int beatsPerBar = 4;
  int bars = 32;
  std::vector<MusicVoice> voices;

  float totalBeats() const { return static_cast<float>(bars * beatsPerBar); }
  float seconds() const { return totalBeats() * 60.0f / bpm; }
};

// Renders the whole score (mono, 44.1 kHz); it ends on its last bar line, so a track can follow.
AudioClipPtr RenderMusic(const MusicScore& score);

}  // namespace platform
