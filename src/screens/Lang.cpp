#include "screens/Lang.h"

namespace {
std::string Pick(const char* english, const char* vietnamese) {
  if (Lang::langType == platform::SystemLanguage::English) return english;
  if (Lang::langType == platform::SystemLanguage::Vietnamese) return vietnamese;
  return "Language type is not define.";
}
}  // namespace

std::string Lang::TutorialAddGold() {
  return Pick("Looks like you're not getting enough gold. We can give you some.",
              "Có vẻ như bạn đang không đủ vàng. Chúng tôi có thể tặng bạn một ít.");
}

std::string Lang::TutorialUpgrade() {
  return Pick("Looks like you've got enough money. Let's upgrade something",
              "Có vẻ bạn đã tích đủ vàng. Hãy nâng cấp một thứ gì đó");
}
