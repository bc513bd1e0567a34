#pragma once
// The game's music tracks, designer data in assets/music: every *.json file is a score (voices of
// note patterns, rendered by the synthesiser when the track is wanted) and every *.ogg file is a
// recorded track. A malformed score stops start-up with its file and field.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/lazy_audio_clip.h"
#include "platform/audio/music_score.h"

class MusicLibrary {
 public:
  static std::string MusicDir();
  // Tracks of a folder in file-name order; throws BoardDataError for a bad score or .ogg file.
  static std::vector<std::shared_ptr<platform::LazyAudioClip>> Load(const std::string& folder);
  // One score from its text; `file` names it in errors.
  static platform::MusicScore ReadScore(const std::string& text, const std::string& file);
};
