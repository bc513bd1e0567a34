#pragma once
// The story's level data: current and highest level and the enemy of the fight.
#include "platform/core/engine.h"
#include "story/Enermy.h"

class DataManager : public platform::ComponentOf<DataManager> {
 public:
  static inline platform::Ref<DataManager> Instantiate;

  int CurrentLevel = 1;
  int HighestLevel = 1;
  int MaxLevel = 30;
  // The chosen roster template after a level is selected; the live enemy once it is spawned.
  platform::Ref<Enermy> CurrentEnermy;
  platform::Action UnlockNewLv;

  void Awake() override;
};
