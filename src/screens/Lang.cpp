/*
 * Expands LangTexts.inc into getters that choose by langType on each call, and into a table that
 * holds both languages of each text.
 */
#include "screens/Lang.h"

std::string Lang::Pick(const char* english, const char* vietnamese) {
  switch (langType) {
    case platform::SystemLanguage::English: return english;
    case platform::SystemLanguage::Vietnamese: return vietnamese;
  }
  // Reached when langType matches neither case.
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
