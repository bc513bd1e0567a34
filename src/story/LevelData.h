#pragma once
// The designer's level data (assets/config/levels.json): level count, health numbers, colour step,
// the roster order and one colour theme per colour index, for the battle sets, skies, suns, the
// hero's aura and every monster. Load checks every level from 1 to MaxLevel against every list it
// indexes and stops with an error naming the file, the list and the level.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gradient.h"

class LevelDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BattleTheme {
  std::string name;
  platform::Color skyTop, skyHorizon, skyBottom, sun;
  platform::Color ground, rock, accent, torchFlame;
};

struct MonsterColors {
  std::vector<platform::Color> colors;
  std::vector<platform::Gradient> hitEffectColors;
  std::vector<platform::Gradient> fireColors;    // Dragon
  std::vector<platform::Color> bulletColors;     // Elemental
};

struct LevelData {
  int MaxLevel = 0;
  int StartHealth = 0;
  int StepHealth = 0;
  int ColorStep = 1;
  int TotalEnermyColors = 0;
  std::vector<std::string> roster;  // monster names, in roster order
  std::vector<BattleTheme> themes;
  std::vector<platform::Gradient> heroAura;
  std::map<std::string, MonsterColors> monsters;

  // The colour index the last level needs.
  int highestColorIndex() const;

  // Throws LevelDataError.
  static LevelData Parse(const std::string& text, const std::string& source);
  static LevelData Load(const std::string& path);
  // assets/config/levels.json of the build.
  static std::string DefaultPath();
};
