#pragma once
// The game's fixed texts in English and Vietnamese. The configuration picks the language once at
// start-up; every text is a static property named after its label (Lang::Story(), ...). The texts
// themselves are listed in LangTexts.inc.
#include <string>
#include <vector>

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
};
