#include "story/DataManager.h"

#include <algorithm>

#include "board/Utils.h"

void DataManager::Awake() {
  Instantiate = this;
  HighestLevel = Corvane::Volleyra::Utils::GetHighestLevel();
  UnlockNewLv.Clear();
  // The map's marker starts on the last level passed.
  CurrentLevel = std::max(1, HighestLevel - 1);
}
