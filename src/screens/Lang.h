#pragma once
// The language the texts are shown in. The configuration sets it once at start-up.
#include <string>

#include "platform/device/system_language.h"

class Lang {
 public:
  static inline platform::SystemLanguage langType = platform::SystemLanguage::Vietnamese;

  static std::string TutorialAddGold();
  static std::string TutorialUpgrade();
};
