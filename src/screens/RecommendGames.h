#pragma once
// The cross-promotion list as the server sends it: {"Games": [ {game}, ... ]}. Keys are
// case-sensitive, a missing key leaves its field at the default, unknown keys are ignored; a value
// of the wrong type makes the whole document unreadable.
#include <optional>
#include <string>
#include <vector>

class RecommendGameModel {
 public:
  int Index = 0;
  std::string Id;
  std::string Name;
  std::string AppStoreLink;
  std::string PlayStoreLink;
  int Status = 0;
  int Order = 0;
  bool IsRecommended = false;
  std::string AvatarUrl;
  std::string AppStorePackage;
  std::string PlayStorePackage;
};

// What the game keeps of a list: the server chooses the list, not how much of the game's memory,
// frame time or save it takes.
struct RecommendListLimits {
  size_t maxGames = 100;       // entries after these are dropped
  size_t maxIdBytes = 256;     // an entry with a longer Id is dropped (it names a saved key)
  size_t maxNameBytes = 120;   // a longer Name is cut (at a character boundary)
  size_t maxTextBytes = 2048;  // an entry with a longer link, package or address is dropped
};

// What the limits took out of a document, for the log.
struct RecommendListTrimmed {
  size_t beyondCount = 0;
  size_t tooLong = 0;
  size_t namesCut = 0;
};

class RecommendGames {
 public:
  std::vector<RecommendGameModel> Games;

  // Reads a document: the list within the limits, or nullopt with the reason in `error`. A pure
  // function of its text (no engine, no files), so it can be fed anything.
  static std::optional<RecommendGames> FromJson(const std::string& text, std::string& error,
                                                const RecommendListLimits& limits = {},
                                                RecommendListTrimmed* trimmed = nullptr);
};
