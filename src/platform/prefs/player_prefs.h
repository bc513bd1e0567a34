#pragma once
// The game's view of saved preferences: static calls on the current engine's PrefsStore.
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/saved_key.h"

namespace platform {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  // Kept now, written with the next save that has other changes (see PrefsStore).
  static void SetStringWithNextSave(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes pending changes to disk now (they are also written at the end of every frame).
  static void Save();
  // Holds the saved entries to the game's keys (see PrefsStore::Keep).
  static void Keep(const std::vector<SavedKey>& keys);
};

}  // namespace platform
