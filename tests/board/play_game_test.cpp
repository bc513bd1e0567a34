// A bot plays whole games on the real board: aim, release, wait for the volley, let the monster's
// blow start the next turn, replay after a loss. Every volley must end, the turn counter and the
// launcher's balls must follow what happened.
#include <cmath>

#include "platform/device/random.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using namespace Corvane::Volleyra;
using platform::Random;
using platform::Vector3;

TEST_F(PlayTest, ABotPlaysSixtyVolleysAcrossGames) {
  Random::InitState(2024);
  // Stronger first bricks than the shipped ones, so that random aim loses within sixty volleys.
  gm().startMinCellCount = 2;
  gm().startMaxCellCount = 4;
  gm().StartGame();
  int volleys = 0, games = 1, volleysThisGame = 0;
  size_t expectedBalls = 1;
  while (volleys < 60) {
    const bool aiming = StepUntil([&] { return player().isSubscribed() || !gm().IsStarted; }, 10.0f, 0.02f);
    ASSERT_TRUE(aiming) << "no turn after volley " << volleys;
    if (!gm().IsStarted) {  // lost: replay, as the game-over screen offers
      EXPECT_GT(volleysThisGame, 0);
      gm().OnReplayButtonClicked();
      ++games;
      volleysThisGame = 0;
      expectedBalls = 1;
      continue;
    }
    EXPECT_EQ(player().balls.size(), expectedBalls) << "volley " << volleys;
    EXPECT_EQ(gm().nTurn, volleysThisGame + 1);
    const float a = Random::Range(-70.0f, 70.0f) * platform::Mathf::Deg2Rad;
    ASSERT_TRUE(Shoot(Vector3(std::sin(a), std::cos(a), 0) * 3.0f, 120.0f)) << "volley " << volleys << " never ended";
    ++volleys;
    ++volleysThisGame;
    expectedBalls += static_cast<size_t>(gm().ballToAddCount);
    StepSeconds(0.3f, 0.02f);
    gm().NextTurn();  // the monster's blow
  }
  EXPECT_EQ(turnsEnded, volleys);
  EXPECT_EQ(attacks, volleys);
  EXPECT_GT(games, 1);  // the loss and the replay were part of it
}

}  // namespace
}  // namespace playtest
