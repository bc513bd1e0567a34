#include "platform/device/system_language.h"

namespace platform {

SystemLanguage LanguageFromLocale(std::string_view language, std::string_view lcAll,
                                  std::string_view lcMessages, std::string_view lang) {
  std::string_view chosen;
  // LANGUAGE is a priority list ("vi:en"); only its first entry decides.
  if (!language.empty()) chosen = language.substr(0, language.find(':'));
  if (chosen.empty()) chosen = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
  // "vi", "vi_VN", "vi_VN.UTF-8", "vi@..." all name Vietnamese; "vie" or "video" do not.
  if (chosen.size() >= 2 && (chosen[0] == 'v' || chosen[0] == 'V') &&
      (chosen[1] == 'i' || chosen[1] == 'I') &&
      (chosen.size() == 2 || chosen[2] == '_' || chosen[2] == '-' || chosen[2] == '.' || chosen[2] == '@'))
    return SystemLanguage::Vietnamese;
  return SystemLanguage::English;
}

}  // namespace platform
