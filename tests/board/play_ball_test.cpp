// Ball motion rules: wall bounces, the stuck nudge, passing through pickups, running into the floor.
#include "board/BallStep.h"
#include "play_fixture.h"
#include "skills/SuperCell.h"

namespace playtest {
namespace {

using namespace Corvane::Volleyra;
using platform::Vector3;

class PlayBallTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    gm().StartGame();
    ASSERT_TRUE(WaitForAim());
    ClearBoard();
    ball = player().balls[0].get();
  }
  // Sends the launcher's ball from `at` in `direction`, as a release would.
  void Launch(Vector3 at, Vector3 direction, float speed = 10.0f) {
    player().UnsubscribeToInputManager();
    ball->transform()->SetPosition(at);
    ball->Direction(direction);
    ball->Speed(speed);
    ball->IsMoving = true;
  }
  Ball* ball = nullptr;
};

TEST_F(PlayBallTest, AWallOnlyBallIsNudgedDownAfterFifteenSeconds) {
  const float midY = (innerTop() + launcherY()) * 0.5f;
  Launch({0, midY, 0}, Vector3::right());
  StepSeconds(14.5f, 0.02f);
  EXPECT_FLOAT_EQ(ball->Direction().y, 0.0f);  // side to side, untouched
  EXPECT_NEAR(std::abs(ball->Direction().x), 1.0f, 1e-5f);
  ASSERT_TRUE(StepUntil([&] { return ball->Direction().y != 0.0f; }, 3.0f, 0.02f));
  EXPECT_NEAR(ball->Direction().y, -0.1f, 1e-5f);  // added at a wall bounce, not renormalised
  EXPECT_NEAR(std::abs(ball->Direction().x), 1.0f, 1e-5f);
  // From there it drifts down and lands.
  EXPECT_TRUE(StepUntil([&] { return !ball->IsMoving; }, 60.0f, 0.02f));
}

// Each hit on a sturdy brick takes a point but breaks nothing; the hits alone must not keep the
// nudge away for ever, or such a loop would hold the turn until the brick is worn down.
TEST_F(PlayBallTest, ABallThatBreaksNothingIsNudgedThoughItKeepsHittingABrick) {
  Cell* cell = PlaceBrick(3, 3, 1000);
  const Vector3 c = cell->transform()->position();
  const float above = 0.5f * (c.y + 0.5f * gm().stepX + innerTop());
  Launch({c.x, above, 0}, Vector3::up());
  const float idleSeconds = ball->timeToBeStuck() * BallStep::kIdleStuckClocks;
  StepSeconds(idleSeconds - 1.0f, 0.02f);
  EXPECT_LT(cell->_count, 1000 - 10);  // bouncing between the top wall and the brick all along
  EXPECT_NEAR(std::abs(ball->Direction().y), 1.0f, 1e-5f);
  ASSERT_TRUE(StepUntil([&] { return std::abs(std::abs(ball->Direction().y) - 1.0f) > 1e-3f; }, 3.0f, 0.02f));
  EXPECT_NEAR(ball->Direction().y - std::copysign(1.0f, ball->Direction().y), -0.1f, 1e-5f);
  EXPECT_EQ(ball->Direction().x, 0.0f);
}

TEST_F(PlayBallTest, BallsPassThroughPickupsAndRunIntoTheFloor) {
  auto* x2 = PlacePickup(board.x2DamageTemplate, 3, 3);
  const Vector3 at = x2->transform()->position();
  platform::Ref<platform::GameObject> pickup = x2->gameObject();
  Launch(at + Vector3(0, -2.0f, 0), Vector3::up());
  ASSERT_TRUE(StepUntil([&] { return !pickup; }, 2.0f, 0.02f));
  EXPECT_EQ(player().BallDamage, 2);
  EXPECT_EQ(ball->Direction().x, 0.0f);
  EXPECT_EQ(ball->Direction().y, 1.0f);  // no bounce off the pickup
  // Up to the top wall and straight back down through the launcher line.
  ASSERT_TRUE(StepUntil([&] { return ball->Direction().y < 0; }, 3.0f, 0.02f));
  bool turnedUp = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        turnedUp |= ball->IsMoving && ball->Direction().y > 0;
        return !ball->IsMoving;
      },
      5.0f, 0.02f));
  EXPECT_FALSE(turnedUp);  // it ran on into the floor instead of bouncing off it
  EXPECT_NEAR(ball->transform()->position().y, launcherY(), 1e-4f);
  EXPECT_EQ(player().stoppedBalls(), 1);
}

TEST_F(PlayBallTest, ABallCarriedIntoAWallLandsInsideTheBoardInsteadOfFlyingOnForever) {
  // Inside the right wall, heading out: the wall's own ray test cannot see it from there.
  const float wallX = gm().rightWall->transform()->position().x;
  Launch({wallX, 0.5f * innerTop(), 0}, Vector3(1, -0.1f, 0).normalized(), 28.0f);
  ASSERT_TRUE(StepUntil([&] { return !ball->IsMoving; }, 2.0f, 0.02f));
  const Vector3 p = ball->transform()->position();
  EXPECT_NEAR(p.y, launcherY(), 1e-4f);
  EXPECT_LT(p.x, wallX - 0.5f);  // put down between the walls, where the launcher can follow it
  EXPECT_EQ(player().stoppedBalls(), 1);
}

TEST_F(PlayBallTest, BricksAreHitThroughTheLookAheadAndTurnTheBall) {
  Cell* cell = PlaceBrick(3, 3, 10);
  const Vector3 c = cell->transform()->position();
  Launch(c + Vector3(0, -2.0f, 0), Vector3::up());
  ASSERT_TRUE(StepUntil([&] { return ball->Direction().y < 0; }, 2.0f, 0.02f));
  EXPECT_EQ(cell->_count, 9);
  EXPECT_NEAR(ball->Direction().y, -1.0f, 1e-5f);
  // It turned before reaching the brick's lower face, not inside it.
  EXPECT_LT(ball->transform()->position().y, c.y - 0.5f * gm().stepX + 1e-3f);
}

TEST_F(PlayBallTest, SuperCellsAreSetOffThroughTheirBaseAndBounceTheBall) {
  auto* go = platform::Instantiate(*board.superCellTemplates[1]->gameObject(), gm().gridContainer->transform());
  go->transform()->SetLocalScale(go->transform()->localScale() * gm().stepX);
  go->transform()->SetLocalPosition(gm().GetPositionFromModel(3, 3));
  SuperCell* cell = go->GetComponent<SuperCell>();
  int setOff = 0;
  cell->OnCollision.Subscribe(this, [&setOff](SuperCell*) { ++setOff; });
  Launch(go->transform()->position() + Vector3(0, -2.0f, 0), Vector3::up());
  ASSERT_TRUE(StepUntil([&] { return ball->Direction().y < 0; }, 2.0f, 0.02f));
  EXPECT_EQ(setOff, 1);
  EXPECT_EQ(ball->stuckTimer(), 0.0f);
}

TEST_F(PlayBallTest, ARestingBallDoesNotMove) {
  const Vector3 before = ball->transform()->position();
  ball->IsMoving = false;
  ball->Direction(Vector3::up());
  ball->Speed(10);
  StepSeconds(0.5f);
  EXPECT_EQ(ball->transform()->position().y, before.y);
}

}  // namespace
}  // namespace playtest
