/*
 * Turns a level number into a complete fight and keeps the player's progress. SelectLevel derives
 * a roster index and a colour index from the number, fetches or builds the matching templates,
 * writes health and colour into the monster template, swaps in a copy of the battle set and starts
 * the camera turn, directly or through the screens. Roster monsters and battle sets are built on
 * first request and then kept in their slots. CheckLevels tests the lists against the highest
 * level, and SubmitPassLv raises the progress after a win.
 */
#include "story/DataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/GameManager.h"
#include "board/Utils.h"
#include "platform/render/render_settings.h"
#include "story/BackGroundAudio.h"
#include "story/CameraManager.h"
#include "story/Character.h"
#include "story/MonsterBehaviour.h"
#include "story/Scene.h"
#include "screens/UIManager.h"

using Corvane::Volleyra::GameManager;

void DataManager::Awake() {
  Instantiate = this;
  HighestLevel = Corvane::Volleyra::Utils::GetHighestLevel();
  // Drops existing subscribers, so listeners must register after this Awake has run.
  UnlockNewLv.Clear();
  // The map's marker starts on the last level passed.
  CurrentLevel = std::max(1, HighestLevel - 1);
}

// Health grows by stepHealth per level, and the base jumps at levels 6, 11, 16 and 21. With start
// 100 and step 10, level 5 gives 50 + 50 = 100, level 6 gives 160, level 11 gives 150 + 110 = 260,
// level 16 gives 410 and level 21 gives 510.
int DataManager::HealthForLevel(int L, int startHealth, int stepHealth) {
  // nearbyint rounds halves to the even neighbour (7.5 -> 8, 12.5 -> 12).
  auto rounded = [](double v) { return static_cast<int>(std::nearbyint(v)); };
  // Integer division: an odd startHealth loses its half here, while the later bands round.
  if (L <= 5) return L * stepHealth + startHealth / 2;
  if (L <= 10) return startHealth + L * stepHealth;
  if (L <= 15) return rounded(startHealth * 1.5) + L * stepHealth;
  if (L <= 20) return rounded(startHealth * 2.5) + L * stepHealth;
  return 3 * startHealth + L * stepHealth;
}

// Levels count from 1 and cycle through the roster: with five entries, level 1 gives 0, level 5
// gives 4 and level 6 gives 0 again. An empty roster gives -1, which also avoids a modulo by zero.
int DataManager::RosterIndex(int playLevel, int n) {
  if (n <= 0) return -1;
  int r = playLevel % n;
  return r == 0 ? n - 1 : r - 1;
}

// Each colour lasts colorStep levels: with a step of 5, levels 1 to 5 give 0 and level 6 gives 1.
// Subtracting 1 keeps the last level of a band in its own colour.
int DataManager::ColorIndex(int level, int colorStep) { return colorStep == 0 ? 0 : (level - 1) / colorStep; }

size_t DataManager::ColorIndicesNeeded() const {
  // The highest index plus one is the list length required: 20 levels at step 5 give index 3, so
  // four entries.
  return static_cast<size_t>(ColorIndex(std::max(1, MaxLevel), ColorStep)) + 1;
}

namespace {
void Need(std::vector<std::string>& problems, const std::string& what, size_t have, size_t needed, int maxLevel) {
  if (have < needed)
    problems.push_back(what + " has " + std::to_string(have) + " entries; levels up to " + std::to_string(maxLevel) +
                       " need " + std::to_string(needed) + " (colour index " + std::to_string(needed - 1) + ")");
}
}  // namespace

void DataManager::CheckMonster(const Enermy& enemy, std::vector<std::string>& problems) const {
  MonsterBehaviour* m = enemy.GetComponent<MonsterBehaviour>();
  if (!m) {
    problems.push_back("roster entry '" + enemy.gameObject()->name() + "' has no monster behaviour");
    return;
  }
  // Each per-colour list of the monster must reach the last colour index, because the level's
  // index is handed to the monster through SetCorlorIndex.
  for (const auto& [list, size] : m->ColorLists())
    Need(problems, enemy.gameObject()->name() + "." + list, size, ColorIndicesNeeded(), MaxLevel);
}

// Gathers all the problems it finds instead of stopping at the first, so one run can report them
// together; an empty result means the checks passed.
std::vector<std::string> DataManager::CheckLevels() const {
  std::vector<std::string> problems;
  if (Enermys.empty()) problems.push_back("the enemy roster (Enermys) is empty");
  // An empty slot is acceptable as long as MakeEnermy can fill it later.
  for (size_t i = 0; i < Enermys.size(); ++i)
    if (!Enermys[i] && !MakeEnermy) problems.push_back("roster entry " + std::to_string(i) + " is missing");
  // The list lengths below are derived from ColorStep, so an invalid step ends the check with what
  // was found so far.
  if (ColorStep < 1) {
    problems.push_back("ColorStep is " + std::to_string(ColorStep) + "; it must be at least 1");
    return problems;
  }
  if (MaxLevel < 1) problems.push_back("MaxLevel is below 1");
  const size_t needed = ColorIndicesNeeded();
  auto need = [&](const std::string& what, size_t have) { Need(problems, what, have, needed, MaxLevel); };
  need("Scenes", Scenes.size());
  for (size_t i = 0; i < Scenes.size() && i < needed; ++i)
    if (!Scenes[i] && !MakeScene) problems.push_back("Scenes[" + std::to_string(i) + "] is missing");
  need("Skyboxs", Skyboxs.size());
  need("SunColors", SunColors.size());
  if (Character* hero = Character::Instantiate.get()) need("the hero's HealthEffectColors", hero->HealthEffectColors.size());
  // Entries still to be built are checked when they are.
  for (const auto& e : Enermys)
    if (Enermy* enemy = e.get()) CheckMonster(*enemy, problems);
  return problems;
}

// Returns the template for a slot, building it on first use; null means a bad index or a failed
// build, and a failed build is tried again on the next request. Gaps in the colour lists of a
// monster built this late are only logged, and the monster is still returned.
Enermy* DataManager::RosterEntry(int index) {
  if (index < 0 || index >= static_cast<int>(Enermys.size())) return nullptr;
  if (!Enermys[index] && MakeEnermy) {
    Enermy* built = MakeEnermy(index);
    Enermys[index] = built;
    std::vector<std::string> problems;
    if (built) CheckMonster(*built, problems);
    for (const std::string& p : problems) platform::Debug::LogError("levels.json: the battle does not cover every level: " + p);
  }
  return Enermys[index].get();
}

// Returns the template set of a colour, built once and kept; callers instantiate it and leave the
// template itself in the slot.
Scene* DataManager::BattleSet(int colorIndex) {
  if (colorIndex < 0 || colorIndex >= static_cast<int>(Scenes.size())) return nullptr;
  if (!Scenes[colorIndex] && MakeScene) Scenes[colorIndex] = MakeScene(colorIndex);
  return Scenes[colorIndex].get();
}

void DataManager::SelectLevel(int playLevel) {
  if (Enermys.empty()) {
    platform::Debug::LogError("SelectLevel(" + std::to_string(playLevel) + "): the enemy roster is empty");
    return;
  }
  int c = ColorIndex(playLevel, ColorStep);
  // Skyboxs and SunColors are indexed with c further down without another check. Refusing here,
  // before anything is changed, leaves the current fight as it was.
  if (c < 0 || c >= static_cast<int>(Scenes.size()) || c >= static_cast<int>(Skyboxs.size()) ||
      c >= static_cast<int>(SunColors.size())) {
    platform::Debug::LogError("SelectLevel(" + std::to_string(playLevel) + "): no battle set, sky or sun colour for colour index " +
                              std::to_string(c));
    return;
  }
  // 1. Roster index.
  int index = RosterIndex(playLevel, static_cast<int>(Enermys.size()));
  Enermy* chosen = RosterEntry(index);
  if (!chosen) {
    platform::Debug::LogError("SelectLevel(" + std::to_string(playLevel) + "): roster entry " + std::to_string(index) +
                              " is missing");
    return;
  }
  // 2. The previous fight's enemy goes.
  if (Enermy* live = CurrentEnermy.get()) {
    // CurrentEnermy may still point to a roster template if no live copy has replaced it since the
    // last selection. Destroying that would empty its slot, so only an enemy outside the roster is
    // removed.
    bool isTemplate = false;
    for (const auto& e : Enermys) isTemplate = isTemplate || e.get() == live;
    if (!isTemplate) platform::Destroy(live->gameObject());
  }
  // 3.
  CurrentEnermy = chosen;
  CurrentLevel = playLevel;
  // 4-6. Health, written into the template so the live copy starts with it.
  chosen->Health = HealthForLevel(playLevel, StartHealth, StepHealth);
  GameManager* gm = GameManager::Instantiate.get();
  // Survival replaces the level's health with the largest int.
  if (gm && gm->Mode == GameManager::GameMode::Survival) chosen->Health = INT_MAX;
  // Copied after the Survival override, so the fight starts with health and maximum equal in both
  // modes.
  chosen->MaxHealth = chosen->Health;
  // 7.
  c = ColorIndex(CurrentLevel, ColorStep);
  chosen->SetCorlorIndex = c;
  // 8.
  if (Character* hero = Character::Instantiate.get()) hero->SetHealthColor(c);
  // 9. Battle set.
  Scene* set = BattleSet(c);
  // CurrentScene is normally a copy, so the old one goes even when the colour stays the same. The
  // comparison with set protects the template, which is about to be copied.
  if (Scene* current = CurrentScene.get(); current && current != set) platform::Destroy(current->gameObject());
  CurrentScene = set ? platform::Instantiate(*set) : nullptr;
  // The director must point to the torches of the new copy, since those of the old set go with it;
  // without a set both become null.
  if (CameraManager* cam = CameraManager::Instantiate.get()) {
    Scene* live = CurrentScene.get();
    cam->Flame1 = live ? live->Flame1 : platform::Ref<Flame>();
    cam->Flame2 = live ? live->Flame2 : platform::Ref<Flame>();
  }
  // 10. Sky.
  CurrentSkyBox = Skyboxs[c];
  platform::RenderSettings::Get().skybox = CurrentSkyBox;
  // 11. Title card away, camera turns to the fight (its end spawns the enemy).
  if (auto* ui = Corvane::Volleyra::UIManager::Instantiate.get())
    ui->OnPlayButton();
  else if (CameraManager* cam = CameraManager::Instantiate.get())
    cam->LookAtPlayAngle();
  // 12. Sun.
  if (platform::Light* sun = Sun.get()) sun->color = SunColors[c];
  // 13. The fight's music, from the next frame.
  if (BackGroundAudio* music = BackGroundAudio::Instantiate.get()) music->PlayBackGroundSound(true);
}

void DataManager::SubmitPassLv() {
  // With HighestLevel at 5, passing level 3 changes nothing, while passing level 5 raises it to 6.
  // Submitting level 5 again then returns here, so the unlock event isn't repeated.
  if (CurrentLevel < HighestLevel) return;  // a replayed level
  HighestLevel += 1;
  // Stored before the event, so listeners that read the highest level through Utils come after the
  // update.
  Corvane::Volleyra::Utils::SetHighestLevel(HighestLevel);
  UnlockNewLv.Invoke();
}
