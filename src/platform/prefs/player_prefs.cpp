/*
 * Forwards each static preference call to the PrefsStore of the current engine and holds no state
 * of its own, so change tracking and saving are all the store's work.
 */
#include "platform/prefs/player_prefs.h"

#include "platform/prefs/prefs_store.h"

namespace platform {
namespace {
// The store is looked up on each call and not cached, so a call reaches whichever engine is
// current at that moment.
PrefsStore& Store() { return Engine::Current().Service<PrefsStore>(); }
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void PlayerPrefs::SetStringWithNextSave(std::string_view key, std::string_view value) {
  Store().SetStringWithNextSave(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }
void PlayerPrefs::Keep(const std::vector<SavedKey>& keys) { Store().Keep(keys); }

}  // namespace platform
