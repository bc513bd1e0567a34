// The built battle: level data checks, and every monster of the roster keeping the clip contract
// (its entrance ends in the first attack, each attack makes exactly one turn step, its death ends
// in the hero's win).
#include <fstream>
#include <sstream>
#include <string>

#include "engine_fixture.h"
#include "platform/render/render_settings.h"
#include "story/BattleSceneBuilder.h"
#include "story/MonsterBehaviour.h"
#include "story/Scene.h"

using namespace platform;

namespace {

std::string Broken(const std::string& from, const std::string& to) {
  std::ifstream in(LevelData::DefaultPath());
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LevelData, TheShippedDataCoversEveryLevel) {
  LevelData d = LevelData::Load(LevelData::DefaultPath());
  EXPECT_GE(d.MaxLevel, 30);
  EXPECT_EQ(d.roster.size(), 5u);
  EXPECT_GE(d.themes.size(), static_cast<size_t>(d.highestColorIndex() + 1));
}

TEST(LevelData, MistakesNameTheFileTheListAndTheLevel) {
  struct Case {
    std::string from, to, expected;
  };
  const Case cases[] = {
      {"\"MaxLevel\": 30", "\"MaxLevel\": 31", "levels.json.Themes: has 5 entries, but level 31 uses colour index 5"},
      {"\"MaxLevel\": 30,", "", "levels.json: /MaxLevel: is missing; expected a whole number from 1 to 1000"},
      {"\"ColorStep\": 6", "\"ColorStep\": 0", "levels.json: /ColorStep: expected a whole number from 1 to 1000, found 0"},
      {"\"Roster\": [\"Dragon\"", "\"Roster\": [\"Drake\"", "levels.json: /Roster/0: expected one of \"Dragon\", \"Alient\", \"Rhinoceros\", \"Stone\", \"Elemental\", found \"Drake\""},
      {"\"FireColors\": [[\"#FFF0A0\", \"#FF6010\"], ", "\"FireColors\": [",
       "levels.json.Monsters.Dragon.FireColors: has 4 entries, but level 25 uses colour index 4"},
      {"\"SkyTop\": \"#1B2A4A\"", "\"SkyTop\": \"teal-ish\"", "levels.json: /Themes/0/SkyTop: expected a colour written \"#RRGGBB\" or \"#RRGGBBAA\", found \"teal-ish\""},
  };
  for (const Case& c : cases) {
    try {
      LevelData::Parse(Broken(c.from, c.to), "levels.json");
      ADD_FAILURE() << "accepted: " << c.to;
    } catch (const LevelDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

class BattleSceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    battle = BuildBattleScene();
    Step();
  }
  // What the board's spawn step does at the end of the camera's turn.
  Enermy* Spawn() {
    Enermy* tmpl = battle.data->CurrentEnermy.get();
    Vector3 at = battle.enemySpawnPoint->position() + tmpl->ErrorPos;
    Enermy* live = Instantiate(*tmpl, at, tmpl->transform()->rotation());
    battle.data->CurrentEnermy = live;
    return live;
  }
  BattleScene battle;
};

TEST_F(BattleSceneTest, EverySingletonIsRegisteredAndTheCameraDrawsTheTopBand) {
  EXPECT_EQ(DataManager::Instantiate.get(), battle.data.get());
  EXPECT_EQ(Character::Instantiate.get(), battle.hero.get());
  EXPECT_EQ(CameraManager::Instantiate.get(), battle.director.get());
  EXPECT_FALSE(battle.camera->orthographic);
  EXPECT_NEAR(battle.camera->rect.y + battle.camera->rect.height, 1.0f, 1e-5f);
  EXPECT_LE(battle.camera->rect.height, 0.4f);
  EXPECT_TRUE(battle.data->CheckLevels().empty());
  EXPECT_EQ(battle.data->MaxLevel, battle.levels.MaxLevel);
}

TEST_F(BattleSceneTest, EveryClipNamesRealPartsAndRealOperations) {
  std::vector<Animator*> animators{battle.hero->Anim.get()};
  for (size_t i = 0; i < battle.levels.roster.size(); ++i) {
    Enermy* m = battle.data->RosterEntry(static_cast<int>(i));
    ASSERT_NE(m, nullptr) << i;
    animators.push_back(m->Anim.get());
  }
  for (Animator* a : animators) {
    ASSERT_NE(a, nullptr);
    const AnimatorController& c = *a->runtimeAnimatorController;
    SCOPED_TRACE(c.source);
    for (const AnimBinding& b : c.bindings)
      EXPECT_NE(b.path.empty() ? a->transform() : a->transform()->Find(b.path), nullptr) << b.path;
    for (const auto& clip : c.clips)
      for (const AnimEvent& e : clip->events) {
        bool received = false;
        for (const auto& comp : a->gameObject()->components())
          if (comp->Operations() && comp->Operations()->Find(e.function)) received = true;
        EXPECT_TRUE(received) << clip->name << " calls " << e.function;
      }
    if (a != battle.hero->Anim.get()) {
      EXPECT_GE(c.layers[0].FindState("GetHit"), 0);
      EXPECT_GE(c.layers[0].FindState("Death"), 0);
      EXPECT_GE(c.FindParameter("Atk"), 0);
    }
  }
  EXPECT_GE(battle.data->RosterEntry(0)->Anim->runtimeAnimatorController->FindParameter("FlyFlame"), 0);
  const AnimatorController& hero = *battle.hero->Anim->runtimeAnimatorController;
  for (const char* p : {"ReadySpeed", "Atk", "Fire", "Dead", "Win", "StandUp"}) EXPECT_GE(hero.FindParameter(p), 0) << p;
  for (const char* s : {"Char_GetHit", "Ready"}) EXPECT_GE(hero.layers[0].FindState(s), 0) << s;
}

TEST_F(BattleSceneTest, EveryLevelSelectsItsMonsterSetAndColours) {
  for (int level : {1, 7, 13, 19, 25, 30}) {
    battle.data->SelectLevel(level);
    Step();
    int c = (level - 1) / battle.levels.ColorStep;
    Enermy* e = battle.data->CurrentEnermy.get();
    ASSERT_NE(e, nullptr) << level;
    EXPECT_EQ(e->gameObject()->name(), battle.levels.roster[(level - 1) % 5]);
    EXPECT_EQ(e->SetCorlorIndex, c);
    EXPECT_EQ(e->Health, DataManager::HealthForLevel(level, battle.levels.StartHealth, battle.levels.StepHealth));
    EXPECT_EQ(RenderSettings::Get().skybox, battle.data->Skyboxs[c]);
    EXPECT_EQ(battle.data->CurrentScene->gameObject()->name(), "BattleSet" + std::to_string(c)) << "(clone)";
    // One live battle set at a time.
    int sets = 0;
    for (const auto& g : scene().FindWithTag("Untagged"))
      if (g->GetComponent<::Scene>()) ++sets;
    EXPECT_EQ(sets, 1);
  }
}

TEST_F(BattleSceneTest, AMonsterAndItsSetAreBuiltWhenALevelFirstBringsThemAndKeptForTheNext) {
  auto templates = [this](const std::string& name) {
    int n = 0;
    for (const auto& g : scene().objects()) n += g->isTemplate() && g->name() == name ? 1 : 0;
    return n;
  };
  // The start builds the set the title card stands in front of, and no monster.
  for (const std::string& name : battle.levels.roster) EXPECT_EQ(templates(name), 0) << name;
  EXPECT_EQ(templates("BattleSet0"), 1);
  EXPECT_EQ(templates("BattleSet1"), 0);

  battle.data->SelectLevel(7);  // the roster's second monster, the second colour
  Step();
  Enermy* first = battle.data->CurrentEnermy.get();
  battle.data->SelectLevel(12);  // the same monster and colour again
  Step();
  EXPECT_EQ(battle.data->CurrentEnermy.get(), first);
  EXPECT_EQ(templates(battle.levels.roster[1]), 1);
  EXPECT_EQ(templates("BattleSet1"), 1);
  EXPECT_EQ(templates(battle.levels.roster[0]), 0);
}

TEST_F(BattleSceneTest, TheCameraTurnsToTheFightWhenALevelIsSelected) {
  battle.data->SelectLevel(2);
  StepSeconds(battle.director->RotateDuration + 0.2f);
  // Without the board controller nothing spawns, but the follow step is on and the hero is ready.
  EXPECT_TRUE(battle.director->StartLookEnermy);
  EXPECT_FLOAT_EQ(battle.hero->Anim->GetFloat("ReadySpeed"), 1.0f);
}

TEST_F(BattleSceneTest, EveryMonsterKeepsTheClipContract) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(battle.levels.roster[level - 1]);
    battle.data->SelectLevel(level);
    Step();
    Enermy* e = Spawn();
    auto* m = e->GetComponent<MonsterBehaviour>();
    ASSERT_NE(m, nullptr);
    // The entrance (for the dragon: both glides and the landing) ends in the first attack's turn step.
    double spawned = engine().time().time;
    ASSERT_TRUE(StepUntil([&] { return m->turnSteps() == 1; }, 12.0f));
    // Nobody attacks before landing: the first blow comes after the whole entrance.
    EXPECT_GT(engine().time().time - spawned, level == 1 ? 6.0 : 1.5);
    ASSERT_TRUE(StepUntil([&] { return e->Anim->GetCurrentAnimatorStateInfo().IsName("Idle") && !e->Anim->GetBool("Atk"); }, 8.0f));
    StepSeconds(0.5f);
    EXPECT_EQ(m->turnSteps(), 1);
    // Each later attack: one turn step.
    e->Attack.Invoke();
    ASSERT_TRUE(StepUntil([&] { return m->turnSteps() == 2; }, 6.0f));
    ASSERT_TRUE(StepUntil([&] { return e->Anim->GetCurrentAnimatorStateInfo().IsName("Idle"); }, 8.0f));
    StepSeconds(1.0f);
    EXPECT_EQ(m->turnSteps(), 2);
    // The last hit: death, and its clip ends in the hero's win.
    int highest = battle.data->HighestLevel;
    e->Health = 1;
    e->GetHit.Invoke();
    EXPECT_TRUE(e->Anim->GetCurrentAnimatorStateInfo().IsName("Death"));
    ASSERT_TRUE(StepUntil([&] { return battle.data->HighestLevel == highest + 1; }, 6.0f));
    EXPECT_EQ(battle.hero->lastTrigger(), "Win");
    // Let the hero's win clip settle before the next fight.
    battle.hero->Anim->Play("Ready", 0, 0);
  }
}

}  // namespace
