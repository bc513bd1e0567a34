// Many balls on a crowded board: every volley must end with each ball landed on the launcher line,
// none ever outside the walls, and within a bounded time (a ball stuck for good would hold the turn).
#include <cmath>

#include "platform/device/random.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using namespace Corvane::Volleyra;
using platform::Random;
using platform::Vector3;

TEST_F(PlayTest, FiveHundredBallsOnACrowdedBoardAllLandInsideTheWalls) {
  constexpr int kBalls = 500;
  constexpr float kStep = 0.02f;
  const uint32_t seeds[] = {1, 2, 3, 7, 42, 99, 512, 1234, 2024, 99991};
  for (uint32_t seed : seeds) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Random::InitState(seed);
    gm().StartGame();
    ASSERT_TRUE(WaitForAim());
    ClearBoard();
    // Six rows of every shape with gaps and pickups, numbers high enough to stay a while.
    for (int row = 1; row <= 6; ++row) {
      for (int column = 0; column < gm().numberOfColumn; ++column) {
        const int kind = Random::Range(0, 10);
        if (kind <= 1) continue;
        if (kind == 2) {
          PlacePickup(board.addCoinTemplate, column, row);
        } else {
          PlaceBrick(column, row, Random::Range(60, 400), static_cast<CellType>(Random::Range(0, 5)));
        }
      }
    }
    while (static_cast<int>(player().balls.size()) < kBalls) player().AddBall();
    player().SpawnFrequency(kStep);
    Step(1, kStep);

    const float angle = Random::Range(-75.0f, 75.0f) * platform::Mathf::Deg2Rad;
    const int ended = turnsEnded;
    player().EndFiring(Vector3(std::sin(angle), std::cos(angle), 0));
    ASSERT_TRUE(player().isVolleyRunning());

    // The walls' inner faces, with one step of look-ahead slack; the floor's lower face.
    const float slack = player().Speed() * kStep * 1.5f;
    const float left = innerLeft() - slack, right = innerRight() + slack, top = innerTop() + slack;
    const float bottom = board.bottomWall->transform()->position().y - 0.5f;
    int escaped = 0;
    const double start = engine().time().time;
    const bool done = StepUntil(
        [&] {
          for (auto& b : player().balls) {
            const Vector3 p = b->transform()->position();
            if (p.x < left || p.x > right || p.y > top || p.y < bottom) ++escaped;
          }
          return turnsEnded > ended;
        },
        240.0f, kStep);
    EXPECT_TRUE(done) << "volley still running after " << engine().time().time - start << " s, "
                      << player().stoppedBalls() << " of " << kBalls << " landed";
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(player().stoppedBalls(), kBalls);
    for (auto& b : player().balls) {
      EXPECT_FALSE(b->IsMoving);
      EXPECT_NEAR(b->transform()->position().y, launcherY(), 1e-3f);
    }
  }
}

}  // namespace
}  // namespace playtest
