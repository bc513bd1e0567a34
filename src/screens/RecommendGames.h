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

class RecommendGames {
 public:
  std::vector<RecommendGameModel> Games;

  // Reads a document: the list, or nullopt with the reason in `error`. A pure function of its text
  // (no engine, no files), so it can be fed anything.
  static std::optional<RecommendGames> FromJson(const std::string& text, std::string& error);
};
