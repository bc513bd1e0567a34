// The controller on the game's own board (the scene builder's objects and the shipped data).
#include "app/scene/board_scene.h"
#include "platform/physics/box_collider2d.h"
#include "spine_fixture.h"

namespace spine {
namespace {

using namespace Corvane::Volleyra;

class SpineRealBoardTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    volleyra_app::SetUpBoardLayers();
    board = volleyra_app::BuildBoardScene();
    Step();
    gm = board.gameManager.get();
    gm->SetDifficulty(1);
  }
  volleyra_app::BoardScene board;
};

TEST_F(SpineRealBoardTest, UntouchedBoardIsLostWhenItsRowsAreFull) {
  ASSERT_TRUE(gm->isSetUp());
  EXPECT_TRUE(errors.empty()) << errors.front();
  gm->StartGame();
  int turns = 1;
  StepSeconds(0.6f);
  while (gm->IsStarted && turns < 20) {
    board.player->UnsubscribeToInputManager();
    board.player->TurnEnded.Invoke();
    RunTurn();
    ++turns;

  }
  // The first line reaches the bottom on the turn that would take it past the last row.
  EXPECT_FALSE(gm->IsStarted);
  EXPECT_EQ(turns, gm->numberOfRow);
  // The first line's bricks sit in their columns, between the walls.
  float left = board.leftWall->transform()->position().x + 0.5f;
  float right = board.rightWall->transform()->position().x - 0.5f;
  for (auto& item : gm->cells()) {
    if (!item) continue;
    float x = item->transform()->position().x;
    EXPECT_GT(x, left);
    EXPECT_LT(x, right);
  }
}

}  // namespace
}  // namespace spine
