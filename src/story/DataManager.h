#pragma once
// The story's level data: the current and highest unlocked level, the enemy roster, the health
// formula and the per-colour battle sets, skies and sun colours. SelectLevel prepares a fight;
// SubmitPassLv records a win.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "story/Enermy.h"

class Scene;

class DataManager : public platform::ComponentOf<DataManager> {
 public:
  static inline platform::Ref<DataManager> Instantiate;

  int CurrentLevel = 1;
  int HighestLevel = 1;
  int MaxLevel = 30;
  std::vector<platform::Ref<Enermy>> Enermys;
  // The chosen roster template after a level is selected; the live enemy once it is spawned.
  platform::Ref<Enermy> CurrentEnermy;
  platform::Action UnlockNewLv;
  int StartHealth = 10;
  int StepHealth = 3;
  int TotalEnermyColors = 1;
  int ColorStep = 10;
  std::vector<platform::Ref<Scene>> Scenes;
  std::vector<platform::Color> SunColors;
  platform::Ref<platform::Light> Sun;
  platform::Ref<Scene> CurrentScene;
  std::vector<platform::MaterialPtr> Skyboxs;
  platform::MaterialPtr CurrentSkyBox;

  // A roster entry or battle set left null is built the first time a level needs it, by these
  // (the scene builder sets them); a null entry without its maker is missing.
  std::function<Enermy*(int index)> MakeEnermy;
  std::function<Scene*(int colorIndex)> MakeScene;
  // The entry, built now if it was left for its first use; null when there is none.
  Enermy* RosterEntry(int index);
  Scene* BattleSet(int colorIndex);

  void Awake() override;

  void SelectLevel(int playLevel);
  void SubmitPassLv();

  // The enemy health of a level.
  static int HealthForLevel(int level, int startHealth, int stepHealth);
  // Which roster entry fights at a level: (level - 1) mod count for levels from 1.
  static int RosterIndex(int playLevel, int rosterCount);
  // The colour index of a level; 0 when colorStep is 0.
  static int ColorIndex(int level, int colorStep);

  // Every level from 1 to MaxLevel checked against the lists it indexes (roster, sets, skies,
  // suns, the hero's aura colours and each monster's colour lists). One line per problem.
  std::vector<std::string> CheckLevels() const;

 private:
  // A monster's colour lists against the levels that can pick their colours.
  void CheckMonster(const Enermy& enemy, std::vector<std::string>& problems) const;
  size_t ColorIndicesNeeded() const;
};
