#pragma once
// The languages the game has texts for; everything else reads as English.
#include <string_view>

namespace platform {

enum class SystemLanguage { English, Vietnamese };

// Picks the language the way gettext does: the first set of LANGUAGE (its first entry), LC_ALL,
// LC_MESSAGES, LANG. "vi", "vi_VN", "vi_VN.UTF-8" mean Vietnamese; "C", "POSIX", unset mean English.
SystemLanguage LanguageFromLocale(std::string_view language, std::string_view lcAll,
                                  std::string_view lcMessages, std::string_view lang);

}  // namespace platform
