#pragma once
// A small economy scene for the shop, skill bar and tutorial tests: the configuration, the screen
// controller with its free-coins panel and coin label, the toast queue, the tutorial with its text
// panel, and a shop whose labels, bars and buttons are all wired.
#include <string>
#include <vector>

#include "board/GameConfig.h"
#include "board/Utils.h"
#include "engine_fixture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/ui.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/ShopHud.h"
#include "skills/SkillHud.h"
#include "skills/Tutorial.h"

namespace testsupport {

class EconomyTest : public EngineTest {
 protected:
  void SetUp() override;

  // Sets the balance exactly.
  static void SetCoins(int coins) {
    Corvane::Volleyra::Utils::AddCoins(coins - Corvane::Volleyra::Utils::GetCoins());
  }
  // Every toast queued so far, the one on screen first.
  std::vector<std::pair<std::string, float>> Toasts() const;

  GameConfig* config = nullptr;
  Corvane::Volleyra::UIManager* ui = nullptr;
  ShopHud* shop = nullptr;
  SkillHud* skills = nullptr;
  Tutorial* tutorial = nullptr;
  platform::GameObject* canvas = nullptr;
  platform::GameObject* rewardPanel = nullptr;
};

}  // namespace testsupport
