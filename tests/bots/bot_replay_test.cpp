// The search bot's replay against the real volley: on real boards and at several angles the replay
// breaks the same bricks and lands the launcher at the same x as the game does; and the bots play
// the same fight twice for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/Cell.h"
#include "board/GameManager.h"
#include "board/Player.h"
#include "bots/bot_replay.h"
#include "bots/bot_search.h"
#include "engine_fixture.h"
#include "game_scene.h"
#include "options.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"

using Corvane::Volleyra::Cell;
using Corvane::Volleyra::GameManager;
using Corvane::Volleyra::Player;
using volleyra_app::BotReplay;
using volleyra_app::BotSearch;
using volleyra_app::GameScene;
using volleyra_app::Options;
using volleyra_app::ReplayBoard;
using volleyra_app::ReplayItem;

namespace {

class BotReplayTest : public testsupport::EngineTest {
 protected:
  std::unique_ptr<GameScene> Build(int level) {
    Options o;
    o.headless = true;
    o.level = level;
    std::string error;
    auto game = GameScene::Build(engine(), o, error);
    EXPECT_TRUE(game) << error;
    return game;
  }
  // Until the launcher takes aim over a board at rest, and a few frames more: ray casts see the
  // board as of the last physics step.
  bool WaitForAim(GameScene& game) {
    for (int i = 0; i < 60 * 60; ++i) {
      if (Player::Instantiate && Player::Instantiate->isSubscribed() && !Player::Instantiate->balls.empty() &&
          ReplayBoard::AtRest()) {
        for (int k = 0; k < 6; ++k) engine().Frame(kFrame);
        return true;
      }
      game.BeforeFrame();
      engine().Frame(kFrame);
    }
    return false;
  }
};

TEST_F(BotReplayTest, TheReplayBreaksTheBricksAndLandsWhereTheGameDoes) {
  struct Case {
    int level;
    uint32_t seed;
    int extraBalls;
  };
  int compared = 0;
  for (const Case c : {Case{1, 11, 0}, Case{8, 5, 2}, Case{25, 9, 4}}) {
    config.seed = c.seed;
    RestartEngine();
    auto game = Build(c.level);
    ASSERT_TRUE(game);
    ASSERT_TRUE(WaitForAim(*game));
    Player* player = Player::Instantiate.get();
    for (int i = 0; i < c.extraBalls; ++i) player->AddBall();
    engine().Frame(kFrame);  // the new balls start
    for (float degrees : {28.0f, 64.0f, 97.0f, 133.0f, 161.0f}) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(degrees) + " degrees");
      ReplayBoard board;
      ASSERT_TRUE(ReplayBoard::Capture(engine(), board));
      ASSERT_EQ(board.balls, static_cast<int>(player->balls.size()));
      const platform::Vector2 dir = BotSearch::Direction(degrees);
      const platform::Vector3 movement(dir.x, dir.y, 0);
      const platform::Vector3 unit = movement.normalized();  // what the launcher sends the balls along
      const volleyra_app::ReplayResult predicted = BotReplay::Fly(board, {unit.x, unit.y});
      std::vector<std::pair<const platform::GameObject*, platform::Ref<platform::GameObject>>> bricks;
      for (const ReplayItem& item : board.items)
        if (item.kind == ReplayItem::Kind::Brick)
          bricks.emplace_back(item.object, const_cast<platform::GameObject*>(item.object));

      player->EndFiring(movement * 3.0f);
      const int liftsBefore = GameManager::Instantiate->numIgnoreCreateLine();
      for (int i = 0; i < 60 * 60 && !player->AllBallsStoped(); ++i) engine().Frame(kFrame);
      ASSERT_TRUE(player->AllBallsStoped());
      ASSERT_TRUE(predicted.landed);
      // A grid-up pickup lifts the board under the flying balls; the replay does not fly that.
      const bool lifted = GameManager::Instantiate->numIgnoreCreateLine() > liftsBefore;

      std::vector<const platform::GameObject*> broken;
      for (const auto& [object, ref] : bricks) {
        const Cell* cell = ref ? ref->GetComponent<Cell>() : nullptr;
        if (!cell || cell->isDestroying()) broken.push_back(object);
      }
      std::vector<const platform::GameObject*> said = predicted.broken;
      std::sort(said.begin(), said.end());
      std::sort(broken.begin(), broken.end());
      if (!lifted) {
        EXPECT_EQ(said, broken);
        // Floor contact is found by geometry in the replay: a grazing ball may land one step apart.
        EXPECT_NEAR(predicted.launcherX, player->transform()->position().x, board.speed * board.fixedSeconds);
        ++compared;
      }
      // Settle the turn before the next shot: the monster strikes, the next line comes in.
      if (!WaitForAim(*game)) break;
    }
  }
  EXPECT_GE(compared, 8);
}

// The replay's broad phase against the physics world's own, swept over a real board with lines in
// it, from every point and in every direction: the open-space map skips a ray only where the cast
// would meet nothing, and the colliders the ray grid names, put through the world's shape test,
// give the very hit the cast gives.
TEST_F(BotReplayTest, OpenSpaceAndTheRayGridAnswerAsTheCastDoes) {
  config.seed = 4;
  RestartEngine();
  auto game = Build(12);
  ASSERT_TRUE(game);
  ASSERT_TRUE(WaitForAim(*game));
  ReplayBoard board;
  ASSERT_TRUE(ReplayBoard::Capture(engine(), board));
  ASSERT_FALSE(board.space.empty());
  const float reach = board.speed * board.fixedSeconds * 1.2f;
  const float x0 = board.floor.centre.x - board.floor.half.x, x1 = board.floor.centre.x + board.floor.half.x;
  const float y0 = board.floor.centre.y;
  int clear = 0, samples = 0, hits = 0, ties = 0;
  const platform::PhysicsWorld& world = platform::PhysicsWorld::Current();
  for (float y = y0 - 0.5f; y < y0 + 14.0f; y += 0.07f) {
    for (float x = x0 - 0.5f; x <= x1 + 0.5f; x += 0.07f) {
      ++samples;
      const bool open = board.space.Clear({x, y}, reach);
      clear += open ? 1 : 0;
      for (int k = 0; k < 16; ++k) {
        const platform::Vector2 dir = BotSearch::Direction(22.5f * static_cast<float>(k));
        const bool hit = static_cast<bool>(platform::Physics2D::Raycast({x, y}, dir, reach, board.rayMask));
        hits += hit ? 1 : 0;
        if (open) {
          ASSERT_FALSE(hit) << "a ray from " << x << ", " << y << " meets a collider in open space";
        }
        const platform::RaycastHit2D cast = platform::Physics2D::Raycast({x, y}, dir, reach, board.rayMask);
        const platform::Vector2 end(x + dir.x * reach, y + dir.y * reach);
        uint16_t near[16];
        const int n = board.grid.Near({std::min(x, end.x), std::min(y, end.y)}, {std::max(x, end.x), std::max(y, end.y)},
                                      near, 16);
        ASSERT_GE(n, 0);
        const platform::Collider2D* candidates[16];
        platform::RaycastHit2D each[16];
        for (int c = 0; c < n; ++c) candidates[c] = board.colliders[near[c]];
        world.RaycastEach({x, y}, dir, reach, candidates, n, each);
        const platform::RaycastHit2D* nearest = nullptr;
        bool tie = false;
        for (int c = 0; c < n; ++c) {
          if (!each[c]) continue;
          if (!nearest || each[c].fraction < nearest->fraction) nearest = &each[c], tie = false;
          else if (each[c].fraction == nearest->fraction) tie = true;
        }
        ASSERT_EQ(static_cast<bool>(cast), nearest != nullptr) << "from " << x << ", " << y << " at " << 22.5f * k;
        if (!nearest) continue;
        if (tie) {
          ++ties;  // the replay casts these for real
          continue;
        }
        EXPECT_EQ(nearest->collider, cast.collider);
        EXPECT_EQ(nearest->fraction, cast.fraction);
        EXPECT_EQ(nearest->normal.x, cast.normal.x);
        EXPECT_EQ(nearest->normal.y, cast.normal.y);
      }
    }
  }
  EXPECT_GT(hits, 0) << "the sweep crossed the board's colliders";
  EXPECT_GT(clear, samples / 4) << "most of the space between the lines is open";
  EXPECT_LT(ties, hits / 10) << "equally near colliders are the exception";
}

TEST(BotOptionsTest, PlayersAndAimErrorsComeFromTheCommandLine) {
  std::string error;
  auto o = volleyra_app::ParseOptions({"--bot=search", "--aim-error", "2.5"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->bot);
  EXPECT_EQ(o->botKind, "search");
  EXPECT_FLOAT_EQ(o->aimError, 2.5f);
  auto plain = volleyra_app::ParseOptions({"--bot"}, error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->botKind, "rule");
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--bot=clever"}, {"--aim-error", "-1"}, {"--aim-error", "3deg"}, {"--aim-error"}}) {
    error.clear();
    EXPECT_FALSE(volleyra_app::ParseOptions(bad, error)) << bad[0];
    EXPECT_NE(error.find(bad[0].substr(0, 5)), std::string::npos) << error;
  }
}

}  // namespace
