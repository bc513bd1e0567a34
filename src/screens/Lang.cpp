/*
 * Expands LangTexts.inc twice, into one getter per text and into the table behind Entries, so both
 * hold the same strings. The getters and Translate go through Pick, which reads langType on each
 * call. A string already handed out stays in its old language, which is why SetLanguage raises
 * Changed after the switch.
 */
#include "screens/Lang.h"

#include "platform/prefs/player_prefs.h"

std::string Lang::Pick(const char* english, const char* vietnamese) {
  switch (langType) {
    case platform::SystemLanguage::English: return english;
    case platform::SystemLanguage::Vietnamese: return vietnamese;
  }
  return kUndefined;
}

#define LANG_TEXT(name, en, vi) \
  std::string Lang::name() { return Pick(en, vi); }
#include "screens/LangTexts.inc"
#undef LANG_TEXT

const std::vector<Lang::Entry>& Lang::Entries() {
  static const std::vector<Entry> entries = {
#define LANG_TEXT(name, en, vi) Entry{#name, en, vi},
#include "screens/LangTexts.inc"
#undef LANG_TEXT
  };
  return entries;
}

void Lang::SetLanguage(platform::SystemLanguage language, bool remember) {
  // Stored before the equality check, so choosing the language already in use is still remembered.
  if (remember)
    platform::PlayerPrefs::SetString(kLanguageKey, language == platform::SystemLanguage::Vietnamese ? "vi" : "en");
  if (langType == language) return;
  langType = language;
  Changed.Invoke();
}

// Any other saved value, or none, leaves langType as it was.
void Lang::ApplySaved() {
  const std::string saved = platform::PlayerPrefs::GetString(kLanguageKey, "");
  if (saved == "en") SetLanguage(platform::SystemLanguage::English, false);
  if (saved == "vi") SetLanguage(platform::SystemLanguage::Vietnamese, false);
}

std::string Lang::Format(const std::string& text, const std::string& value, int slot) {
  std::string out = text;
  const std::string key = "{" + std::to_string(slot) + "}";
  // Only the first match is replaced; text without the slot comes back unchanged.
  if (size_t at = out.find(key); at != std::string::npos) out.replace(at, key.size(), value);
  return out;
}

std::string Lang::Translate(const std::string& english) {
  for (const Entry& e : Entries())
    if (english == e.english) return Pick(e.english, e.vietnamese);
  return english;
}

std::string Lang::MonsterName(const std::string& shownName) { return Translate(shownName); }
