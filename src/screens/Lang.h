#pragma once
// The game's fixed texts in English and Vietnamese. The configuration picks the language at
// start-up and the settings panel may switch it in play; every text is a static property named
// after its label (Lang::Story(), ...). The texts themselves are listed in LangTexts.inc.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/device/system_language.h"

class Lang {
 public:
  static inline platform::SystemLanguage langType = platform::SystemLanguage::Vietnamese;

  // Returned for a language that has no texts.
  static constexpr const char* kUndefined = "Language type is not define.";

#define LANG_TEXT(name, en, vi) static std::string name();
#include "screens/LangTexts.inc"
#undef LANG_TEXT

  struct Entry {
    const char* name;
    const char* english;
    const char* vietnamese;
  };
  // Every text, in the order of LangTexts.inc.
  static const std::vector<Entry>& Entries();
  // The entry's text in the chosen language.
  static std::string Pick(const char* english, const char* vietnamese);

  // Switches the language in play: every listener of Changed rewrites its labels at once. The choice
  // is kept under "LANGUAGE" ("en" or "vi") when `remember` is set, and read back by ApplySaved.
  static void SetLanguage(platform::SystemLanguage language, bool remember = true);
  static void ApplySaved();
  static inline platform::Action Changed;
  static constexpr const char* kLanguageKey = "LANGUAGE";

  // `text` with its "{slot}" ("{0}" unless told) replaced by `value`.
  static std::string Format(const std::string& text, const std::string& value, int slot = 0);
  static std::string Format(const std::string& text, long long value, int slot = 0) {
    return Format(text, std::to_string(value), slot);
  }
  // "Level: 3", "120 Gold" in the chosen language.
  static std::string LevelText(int level) { return Format(LevelNumber(), level); }
  static std::string GoldText(long long amount) { return Format(GoldAmount(), amount); }
  // The text in the chosen language for its English (the services' stand-ins say their English
  // words through it); English that is not listed comes back as it is.
  static std::string Translate(const std::string& english);
  // A monster's name as the HUD shows it ("Dragon", "Alien", ...), in the chosen language.
  static std::string MonsterName(const std::string& shownName);
};
