#pragma once
// The game's look in one place: dark, calm panels with rounded corners under bright, readable
// text, and a few saturated accents for buttons. Screens take their colours from here so they
// match without agreeing on numbers.
#include "platform/core/math.h"

namespace platform {

struct UiStyle {
  static constexpr Color backdrop{0.06f, 0.07f, 0.10f, 1};
  static constexpr Color dim{0.0f, 0.0f, 0.0f, 0.6f};          // behind dialogs
  static constexpr Color panel{0.13f, 0.15f, 0.21f, 1};
  static constexpr Color panelRim{0.32f, 0.36f, 0.48f, 1};
  static constexpr Color inset{0.09f, 0.10f, 0.15f, 1};         // lists, wells, bar tracks
  static constexpr Color row{0.16f, 0.18f, 0.25f, 1};
  static constexpr Color text{0.95f, 0.96f, 1.0f, 1};
  static constexpr Color mutedText{0.72f, 0.76f, 0.88f, 1};
  static constexpr Color title{1.0f, 0.86f, 0.35f, 1};
  static constexpr Color gold{1.0f, 0.84f, 0.30f, 1};
  static constexpr Color primary{0.22f, 0.62f, 0.95f, 1};       // main actions
  static constexpr Color secondary{0.96f, 0.62f, 0.18f, 1};     // shop, coins
  static constexpr Color positive{0.36f, 0.85f, 0.50f, 1};      // health, rewards
  static constexpr Color danger{0.92f, 0.30f, 0.32f, 1};
  static constexpr float panelRadius = 32;
  static constexpr float buttonRadius = 24;
  static constexpr float rowRadius = 14;
  static constexpr float bodySize = 30;
  static constexpr float titleSize = 64;
};

}  // namespace platform
