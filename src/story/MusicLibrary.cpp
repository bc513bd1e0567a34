/*
 * Builds the list of playable tracks from a folder of JSON scores and Ogg files. Load sorts the
 * file names, then ReadScore checks each score and expands every voice's short pattern into notes
 * with absolute beats, while the audio itself is rendered later from the kept score. The helpers
 * report faults as BoardDataError with the file and the field, so one bad file ends the whole
 * load.
 */
#include "story/MusicLibrary.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data/assets.h"
#include "platform/data/data_file.h"
#include <sstream>

#include "board/BoardData.h"

using Corvane::Volleyra::BoardDataError;
using nlohmann::json;

namespace {

// The path and the key join into the field's pointer: "/voices/2/" and "volume" give
// "/voices/2/volume". The result refers into `obj`, which must outlive it.
const json& Need(const json& obj, const std::string& file, const std::string& path, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) throw BoardDataError(file, path + key, "is missing");
  return *it;
}

float NumberIn(const json& obj, const std::string& file, const std::string& path, const char* key, float lo,
               float hi) {
  const json& v = Need(obj, file, path, key);
  if (!v.is_number()) throw BoardDataError(file, path + key, "must be a number");
  float f = v.get<float>();
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(f >= lo && f <= hi))
    throw BoardDataError(file, path + key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  return f;
}

int IntIn(const json& obj, const std::string& file, const std::string& path, const char* key, int lo, int hi) {
  const json& v = Need(obj, file, path, key);
  if (!v.is_number_integer()) throw BoardDataError(file, path + key, "must be a whole number");
  // The range is tested on 64 bits, before the cast to int could cut a large value down to one
  // that fits.
  auto n = v.get<int64_t>();
  if (n < lo || n > hi)
    throw BoardDataError(file, path + key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  return static_cast<int>(n);
}

// "A3+C4+E4:2" is a chord of two beats, "r:0.5" half a beat of rest, "x" a drum hit of one beat.
platform::MusicNote ParseToken(const std::string& token, bool drum, const std::string& file, const std::string& field,
                               bool& rest) {
  platform::MusicNote note;
  std::string pitches = token;
  if (auto colon = token.find(':'); colon != std::string::npos) {
    pitches = token.substr(0, colon);
    std::string len = token.substr(colon + 1);
    char* end = nullptr;
    note.beats = std::strtof(len.c_str(), &end);
    // Shorter than a 64th of a beat is not heard, and a phrase that short would repeat without end.
    if (len.empty() || *end || !(note.beats >= 1.0f / 64 && note.beats <= 64))
      throw BoardDataError(file, field, "bad length in \"" + token + "\"");
  }
  // Tested after the length is read, so "r:0.5" returns with 0.5 beats and no pitches; the caller
  // needs that length to place the next note.
  rest = pitches == "r";
  if (rest) return note;
  if (drum) {
    if (pitches != "x") throw BoardDataError(file, field, "a drum plays \"x\" or rests \"r\", not \"" + token + "\"");
    return note;
  }
  std::stringstream parts(pitches);
  std::string p;
  while (std::getline(parts, p, '+')) {
    int midi = 0;
    if (!platform::ParseNoteName(p, midi)) throw BoardDataError(file, field, "\"" + p + "\" is not a note");
    note.pitches.push_back(midi);
  }
  // Reached by a token such as ":2", whose part before the colon is empty.
  if (note.pitches.empty()) throw BoardDataError(file, field, "empty note in \"" + token + "\"");
  return note;
}

}  // namespace

std::string MusicLibrary::MusicDir() { return platform::Assets::PathOf("music"); }

namespace {

json ParseScore(const std::string& text, const std::string& file) {
  try {
    return platform::DataFile::Parse(text, file, "music");
  } catch (const platform::DataFileError& e) {
    // The parser's own error type is converted here, so callers have one type to catch.
    throw BoardDataError(e.file(), e.pointer(), e.expected());
  }
}

// The name and the length: all a track needs until it is played.
platform::MusicScore ReadHeader(const json& root, const std::string& file) {
  platform::MusicScore score;
  const json& name = Need(root, file, "/", "name");
  if (!name.is_string()) throw BoardDataError(file, "/name", "must be text");
  score.name = name.get<std::string>();
  score.bpm = NumberIn(root, file, "/", "bpm", 30, 300);
  score.beatsPerBar = IntIn(root, file, "/", "beatsPerBar", 1, 16);
  score.bars = IntIn(root, file, "/", "bars", 1, 1000);
  return score;
}

}  // namespace

platform::MusicScore MusicLibrary::ReadScore(const std::string& text, const std::string& file) {
  const json root = ParseScore(text, file);
  platform::MusicScore score = ReadHeader(root, file);
  const json& voices = Need(root, file, "/", "voices");
  if (!voices.is_array() || voices.empty()) throw BoardDataError(file, "/voices", "must be a list of voices");
  for (size_t v = 0; v < voices.size(); ++v) {
    const std::string at = "/voices/" + std::to_string(v) + "/";
    const json& jv = voices[v];
    // `at` ends in a slash for joining keys; it is dropped here because the voice itself is at
    // fault.
    if (!jv.is_object()) throw BoardDataError(file, at.substr(0, at.size() - 1), "must be an object");
    platform::MusicVoice voice;
    const json& ins = Need(jv, file, at, "instrument");
    if (!ins.is_string() || !platform::ParseInstrument(ins.get<std::string>(), voice.instrument))
      throw BoardDataError(file, at + "instrument", "must be one of pluck, bass, pad, lead, bell, kick, snare, hat");
    voice.volume = NumberIn(jv, file, at, "volume", 0, 1);
    int fromBar = jv.contains("fromBar") ? IntIn(jv, file, at, "fromBar", 0, score.bars) : 0;
    // fromBar counts from 0 and toBar is exclusive: 2 and 4 with four beats to a bar cover beats 8
    // up to 16. Equal values are accepted and give a voice without notes.
    int toBar = jv.contains("toBar") ? IntIn(jv, file, at, "toBar", fromBar, score.bars) : score.bars;
    // The pattern: one text, or a list of texts (a bar or a phrase each) read as one.
    const json& jp = Need(jv, file, at, "pattern");
    std::string pattern;
    if (jp.is_string()) {
      pattern = jp.get<std::string>();
    } else if (jp.is_array()) {
      for (const json& part : jp) {
        if (!part.is_string()) throw BoardDataError(file, at + "pattern", "must hold texts");
        // The added space keeps the last token of one text apart from the first of the next.
        pattern += part.get<std::string>() + " ";
      }
    } else {
      throw BoardDataError(file, at + "pattern", "must be text or a list of texts");
    }
    bool drum = voice.instrument == platform::Instrument::Kick || voice.instrument == platform::Instrument::Snare ||
                voice.instrument == platform::Instrument::Hat;
    std::vector<platform::MusicNote> phrase;
    std::vector<bool> rests;
    float phraseBeats = 0;
    std::stringstream tokens(pattern);
    for (std::string token; tokens >> token;) {
      bool rest = false;
      platform::MusicNote n = ParseToken(token, drum, file, at + "pattern", rest);
      // Beats are relative to the phrase for now. A rest is not stored but still moves phraseBeats
      // on, so "A3 r C4:2" puts C4 at beat 2 and makes the phrase 4 beats long.
      n.beat = phraseBeats;
      phraseBeats += n.beats;
      if (!rest) phrase.push_back(n);
    }
    // The repeat loop steps by this length, so a zero would keep it from ending. A pattern of
    // rests alone passes, and its voice is silent.
    if (!(phraseBeats > 0)) throw BoardDataError(file, at + "pattern", "holds no notes");
    // The phrase repeats from its first bar to its last.
    const float begin = static_cast<float>(fromBar * score.beatsPerBar);
    const float end = static_cast<float>(toBar * score.beatsPerBar);
    // A phrase of 3 beats over beats 0 to 8 starts at 0, 3 and 6. The small tolerance keeps float
    // rounding from adding a further repeat, or a sliver of a note, right at the end.
    for (float start = begin; start < end - 1e-4f; start += phraseBeats)
      for (platform::MusicNote n : phrase) {
        n.beat += start;
        // Notes are in rising beat order, so the rest of the phrase is past the end as well.
        if (n.beat >= end - 1e-4f) break;
        // A note that would ring past the last bar is cut: at beat 7 of 8, a length of 2 becomes
        // 1.
        n.beats = std::min(n.beats, end - n.beat);
        voice.notes.push_back(n);
      }
    score.voices.push_back(std::move(voice));
  }
  return score;
}

namespace {

// The names of the plain files in `folder`, sorted. The folder is listed at every start, and the
// C library's listing costs a fraction of the file system library's.
bool ListFiles(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir)) {
    bool plain = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {  // a file system that does not say, or a link
      struct stat st {};
      // stat follows links, so a link to a regular file counts and a broken link or a link to a
      // folder does not.
      plain = ::stat((folder + "/" + entry->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    if (plain) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  // readdir promises no order; sorting makes the track order depend on the names alone.
  std::sort(names.begin(), names.end());
  return true;
}

bool EndsWith(const std::string& name, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  // The name must be longer than the suffix, so a file called just ".json" does not match.
  return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
}

}  // namespace

std::vector<std::shared_ptr<platform::LazyAudioClip>> MusicLibrary::Load(const std::string& folder) {
  std::vector<std::string> files;
  if (!ListFiles(folder, files)) {
    const std::size_t slash = folder.find_last_of('/');
    // The error names the last part of the path as its file and gives the full folder in the
    // message.
    throw BoardDataError(slash == std::string::npos ? folder : folder.substr(slash + 1), "", "cannot be read (" + folder + ")");
  }
  std::vector<std::shared_ptr<platform::LazyAudioClip>> tracks;
  for (const std::string& file : files) {
    const std::string path = folder + "/" + file;
    if (EndsWith(file, ".json")) {
      std::string text;
      try {
        text = platform::DataFile::ReadText(path);
      } catch (const platform::DataFileError& e) {
        throw BoardDataError(e.file(), e.pointer(), e.expected());
      }
      // Every score is read in full now, so a fault stops start-up; its notes sound when the track is made.
      auto score = std::make_shared<platform::MusicScore>(ReadScore(text, file));
      // The closure shares ownership of the score, which keeps the notes alive after this loop
      // until the clip renders them. The length is worked out from the score, without rendering.
      tracks.push_back(std::make_shared<platform::LazyAudioClip>(
          score->name, score->seconds(), [score] { return platform::RenderMusic(*score); }));
    } else if (EndsWith(file, ".ogg")) {
      std::string error;
      auto clip = platform::OpenOggClip(path, error);
      if (!clip) throw BoardDataError(file, "", error);
      tracks.push_back(std::move(clip));
    }
  }
  // Files with other endings are passed over, so a folder can hold files and still end up here.
  if (tracks.empty()) throw BoardDataError("music", "", "holds no track (" + folder + ")");
  return tracks;
}
