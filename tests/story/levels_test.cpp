// Level data: the health table, roster and colour indices, selecting a level and recording a win.
#include <climits>
#include <string>
#include <vector>

#include "board/Utils.h"
#include "engine_fixture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_settings.h"
#include "story/CameraManager.h"
#include "story/DataManager.h"
#include "story/Flame.h"
#include "story/Scene.h"

using namespace platform;

namespace {

// Health is level x step plus start times a band factor: 0.5, 1, 1.5, 2.5 and 3 in the levels
// tried here. With start 10 and step 3, level 16 gives 48 + 25 = 73. Only the start part is
// rounded: for start 7, step 1, level 15 it is 15 + 10 = 25, whereas rounding the sum 25.5 to even
// would give 26.
TEST(LevelTable, HealthFollowsTheFiveBandsWithHalvesToEven) {
  struct Case {
    int start, step, level, health;
  };
  const Case cases[] = {
      {10, 3, 1, 8},  {10, 3, 5, 20}, {10, 3, 6, 28}, {10, 3, 11, 48}, {10, 3, 16, 73}, {10, 3, 21, 93},
      {5, 0, 3, 2},   {5, 0, 8, 5},   {5, 0, 12, 8},  {5, 0, 18, 12},  {5, 0, 30, 15},
      {7, 1, 10, 17}, {7, 1, 15, 25},  // 10.5 rounds to 10
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataManager::HealthForLevel(c.level, c.start, c.step), c.health)
        << "start " << c.start << " step " << c.step << " level " << c.level;
}

// Levels count from 1 and indices from 0, so both formulas work on level - 1: its remainder by the
// roster size, and its quotient by ColorStep. A ColorStep of 0 gives index 0 instead of a division
// by zero.
TEST(LevelTable, RosterWrapsAndColourIndexStepsEveryColorStepLevels) {
  EXPECT_EQ(DataManager::RosterIndex(1, 5), 0);
  EXPECT_EQ(DataManager::RosterIndex(5, 5), 4);
  EXPECT_EQ(DataManager::RosterIndex(6, 5), 0);
  EXPECT_EQ(DataManager::RosterIndex(10, 5), 4);
  EXPECT_EQ(DataManager::RosterIndex(7, 1), 0);
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(DataManager::ColorIndex(level, 10), 0) << level;
  EXPECT_EQ(DataManager::ColorIndex(11, 10), 1);
  EXPECT_EQ(DataManager::ColorIndex(25, 0), 0);
}

// Builds a DataManager over small hand-made lists, so that each index can be worked out on paper
// and no level file is needed.
class DataManagerTest : public testsupport::EngineTest {
 protected:
  void Build(int colours = 2) {
    for (int i = 0; i < 3; ++i) {
      GameObject* t = scene().CreateTemplate("Monster" + std::to_string(i));
      roster.push_back(t->AddComponent<Enermy>());
    }
    for (int c = 0; c < colours; ++c) {
      GameObject* set = scene().CreateTemplate("Set" + std::to_string(c));
      auto* s = set->AddComponent<::Scene>();
      GameObject* torch = scene().CreateGameObject("Torch", set->transform());
      s->Flame1 = torch->AddComponent<Flame>();
      sets.push_back(s);
      skies.push_back(Material::Create(ShaderKind::Sky));
    }
    GameObject* camObj = Make("Camera");
    camObj->AddComponent<Camera>();
    cam = camObj->AddComponent<CameraManager>();
    GameObject* sunObj = Make("Sun");
    sun = sunObj->AddComponent<Light>();
    GameObject* holder = Make("Data");
    // Inactive while the lists are filled, so the DataManager wakes with complete data.
    holder->SetActive(false);
    data = holder->AddComponent<DataManager>();
    data->Enermys.assign(roster.begin(), roster.end());
    data->StartHealth = 10;
    data->StepHealth = 3;
    data->ColorStep = 2;
    // ColorStep is 2, so each colour serves two levels. Two colours cover levels 1 to 4, the last
    // of which uses index (4 - 1) / 2 = 1.
    data->MaxLevel = 2 * colours;
    for (auto* s : sets) data->Scenes.emplace_back(s);
    data->Skyboxs = skies;
    for (int c = 0; c < colours; ++c) data->SunColors.push_back(Color{0.1f * c, 0.5f, 0.5f, 1});
    data->Sun = sun;
    holder->SetActive(true);
  }
  std::vector<Enermy*> roster;
  std::vector<::Scene*> sets;
  std::vector<MaterialPtr> skies;
  CameraManager* cam = nullptr;
  Light* sun = nullptr;
  DataManager* data = nullptr;
};

TEST_F(DataManagerTest, NewInstallStartsAtLevelOne) {
  Build();
  EXPECT_EQ(data->HighestLevel, 1);
  EXPECT_EQ(data->CurrentLevel, 1);
}

// Level 3 picks roster index 2 and colour index (3 - 1) / 2 = 1. Its health is 3 x 3 plus half of
// the start value 10, which makes 14.
TEST_F(DataManagerTest, SelectLevelPreparesTheTemplateSetSkyAndSun) {
  Build();
  data->SelectLevel(3);
  Enermy* chosen = roster[2];
  EXPECT_EQ(data->CurrentEnermy.get(), chosen);
  EXPECT_EQ(data->CurrentLevel, 3);
  EXPECT_EQ(chosen->Health, 3 * 3 + 5);
  EXPECT_EQ(chosen->MaxHealth, chosen->Health);
  EXPECT_EQ(chosen->SetCorlorIndex, 1);
  ASSERT_TRUE(data->CurrentScene);
  EXPECT_FALSE(data->CurrentScene->gameObject()->isTemplate());
  EXPECT_EQ(data->CurrentScene->gameObject()->name(), "Set1");
  // The camera lights the torches of the new set, not the template's.
  ASSERT_TRUE(cam->Flame1);
  EXPECT_EQ(cam->Flame1.get(), data->CurrentScene->Flame1.get());
  EXPECT_EQ(RenderSettings::Get().skybox, skies[1]);
  EXPECT_EQ(sun->color, data->SunColors[1]);

  // The next selection replaces the set and removes the standing enemy of the last fight.
  GameObject* live = Instantiate(*chosen->gameObject(), Vector3{}, Quaternion::identity());
  // Stands in for the spawn step, which replaces the chosen template with its live copy. The next
  // selection must remove that copy and leave the templates usable.
  data->CurrentEnermy = live->GetComponent<Enermy>();
  Ref<::Scene> oldSet = data->CurrentScene;
  Ref<GameObject> liveRef(live);
  data->SelectLevel(1);
  // Destroyed objects go at the end of a frame, so the two Refs are checked after one step.
  Step();
  EXPECT_FALSE(liveRef);
  EXPECT_FALSE(oldSet);
  EXPECT_EQ(data->CurrentEnermy.get(), roster[0]);
  EXPECT_EQ(data->CurrentScene->gameObject()->name(), "Set0");
}

TEST_F(DataManagerTest, ALevelBeyondTheColourListsIsRefusedWithALoggedError) {
  Build(1);
  std::vector<std::string> errors;
  int sink = Debug::AddSink([&](bool isError, std::string_view line) {
    if (isError) errors.emplace_back(line);
  });
  data->SelectLevel(3);  // colour index 1, one colour only
  // The sink writes to the local errors list by reference, so it has to be removed before that
  // list goes out of scope.
  Debug::RemoveSink(sink);
  EXPECT_FALSE(data->CurrentEnermy);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("colour index 1"), std::string::npos);
}

// CurrentLevel stays at 1 throughout. The first win equals the highest level and raises it to 2,
// in memory and in the stored value; the second is then a replay and must not raise the event
// again.
TEST_F(DataManagerTest, OnlyWinningTheHighestLevelUnlocksTheNext) {
  Build();
  int raised = 0;
  data->UnlockNewLv.Subscribe(this, [&] { ++raised; });
  data->CurrentLevel = 1;
  data->SubmitPassLv();
  EXPECT_EQ(data->HighestLevel, 2);
  EXPECT_EQ(Corvane::Volleyra::Utils::GetHighestLevel(), 2);
  EXPECT_EQ(raised, 1);
  // A replay of level 1 changes nothing.
  data->SubmitPassLv();
  EXPECT_EQ(data->HighestLevel, 2);
  EXPECT_EQ(Corvane::Volleyra::Utils::GetHighestLevel(), 2);
  EXPECT_EQ(raised, 1);
}

TEST_F(DataManagerTest, CheckLevelsNamesEveryShortList) {
  Build(2);
  // Bare roster entries: only their missing behaviours are reported.
  auto problems = data->CheckLevels();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("'Monster0' has no monster behaviour"), std::string::npos) << problems[0];
  // With ColorStep 2, level 6 needs index (6 - 1) / 2 = 2 and so three entries per list. Three
  // short lists are added to the three monster problems, and they come first.
  data->MaxLevel = 6;  // colour index 2 now needed
  problems = data->CheckLevels();
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_NE(problems[0].find("Scenes has 2 entries; levels up to 6 need 3"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("Skyboxs"), std::string::npos);
  EXPECT_NE(problems[2].find("SunColors"), std::string::npos);
  // A zero step is reported last, after the other problems, while an empty roster comes first.
  // Reordering the messages in CheckLevels would break these checks.
  data->ColorStep = 0;
  problems = data->CheckLevels();
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.back().find("ColorStep"), std::string::npos);
  data->Enermys.clear();
  EXPECT_NE(data->CheckLevels().front().find("roster"), std::string::npos);
}

}  // namespace
