// Whole fights on the real board: the level is selected, the camera turns, the monster makes its
// entrance and its first blow starts the game; broken bricks kill it and win the level, or the
// bricks reach the bottom and the hero falls.
#ifdef VOLLEYRA_STORY_WITH_BOARD
#include "app/scene/board_scene.h"
#include "board_items.h"
#include "engine_fixture.h"
#include "pointer_driver.h"
#include "story/BattleSceneBuilder.h"
#include "story/MonsterBehaviour.h"

using namespace platform;
using Corvane::Volleyra::Cell;
using Corvane::Volleyra::CellType;
using Corvane::Volleyra::GameManager;

namespace {

class FightTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    battle = BuildBattleScene();
    board = volleyra_app::BuildBoardScene();
    ConnectBattleToBoard(battle, *board.gameManager);
    board.player->TurnEnded.Subscribe(this, [this] { ++turnsEnded; });
    Step();
    ASSERT_TRUE(board.gameManager->isSetUp());
  }
  GameManager& gm() { return *board.gameManager; }

  // Level selection to the moment the player may aim at the first turn.
  Enermy* StartLevel(int level) {
    battle.data->SelectLevel(level);
    EXPECT_TRUE(StepUntil([&] { return gm().IsStarted; }, 20.0f)) << "the monster's first blow starts the game";
    EXPECT_TRUE(StepUntil([&] { return board.player->isSubscribed(); }, 5.0f));
    return battle.data->CurrentEnermy.get();
  }
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 s = board.camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Drag back from the launcher so the balls fly along `aim`, and wait for the volley to end.
  bool Shoot(Vector3 aim) {
    int before = turnsEnded;
    testsupport::PointerDriver finger(engine());
    Vector3 from = board.player->transform()->position();
    finger.Press(ScreenOf(from));
    for (int i = 1; i <= 6; ++i) finger.MoveTo(ScreenOf(from - aim * (i / 6.0f)));
    finger.Release();
    return StepUntil([&] { return turnsEnded > before; }, 60.0f, 0.02f);
  }
  void ClearBoard() { testsupport::ClearBoard(scene(), gm()); }
  Cell* PlaceBrick(int column, int row, int count) { return testsupport::PlaceBrick(board, column, row, count); }

  BattleScene battle;
  volleyra_app::BoardScene board;
  int turnsEnded = 0;
};

TEST_F(FightTest, BreakingBricksKillsTheMonsterAndWinsTheLevel) {
  Enermy* monster = StartLevel(2);  // the alien
  ASSERT_NE(monster, nullptr);
  EXPECT_FALSE(monster->gameObject()->isTemplate());
  EXPECT_TRUE(battle.director->StartLookEnermy);
  ClearBoard();
  // A wall of one-hit bricks right above the launcher; the monster has three points left.
  for (int x = 0; x < gm().numberOfColumn; ++x) PlaceBrick(x, 3, 1);
  monster->Health = 3;
  int highest = battle.data->HighestLevel;
  for (int volley = 0; volley < 6 && monster->Health > 0; ++volley) {
    ASSERT_TRUE(Shoot({0.35f, 3.0f, 0}));
    StepSeconds(1.0f);  // projectiles land
    if (monster->Health > 0) {
      ASSERT_TRUE(StepUntil([&] { return board.player->isSubscribed(); }, 10.0f));
    }
  }
  EXPECT_EQ(monster->Health, 0);
  ASSERT_TRUE(StepUntil([&] { return battle.data->HighestLevel == highest + 1; }, 6.0f)) << "the death clip ends in the win";
  EXPECT_EQ(battle.hero->lastTrigger(), "Win");
  EXPECT_FALSE(gm().IsStarted);
  EXPECT_FALSE(battle.director->StartLookEnermy);
  // Every shake ended where the camera was made.
  StepSeconds(2.0f);
  EXPECT_EQ(battle.camera->transform()->position(), battle.director->startPosition());
}

TEST_F(FightTest, BricksReachingTheBottomFellTheHero) {
  Enermy* monster = StartLevel(3);  // the rhinoceros
  ASSERT_NE(monster, nullptr);
  auto* behaviour = monster->GetComponent<MonsterBehaviour>();
  ClearBoard();
  PlaceBrick(0, gm().numberOfRow - 1, 50);  // the next step brings it down to the bottom line
  int steps = behaviour->turnSteps();
  ASSERT_TRUE(Shoot({-0.2f, 3.0f, 0}));
  // The monster answers the end of the volley; its blow brings the next row, and the loss.
  ASSERT_TRUE(StepUntil([&] { return battle.hero->lastTrigger() == "Dead"; }, 10.0f));
  EXPECT_EQ(behaviour->turnSteps(), steps + 1);
  EXPECT_FALSE(gm().IsStarted);
  EXPECT_GT(monster->Health, 0);
}

TEST_F(FightTest, SurvivalMonstersDoNotDieAndLeaveNothingOnTheHero) {
  gm().Mode = GameManager::GameMode::Survival;
  Enermy* monster = StartLevel(1);  // the dragon
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->Health, 2147483647);
  EXPECT_EQ(monster->MaxHealth, 2147483647);
  Transform* hitPoint = battle.hero->SpawGetHitEffPos.get();
  ASSERT_EQ(hitPoint->childCount(), 1);  // the dragon's blow effect waits on the hero
  // The next level selection removes the standing monster and, with it, its effect.
  battle.data->SelectLevel(2);
  Step();
  EXPECT_EQ(hitPoint->childCount(), 0);
}

}  // namespace
#endif
