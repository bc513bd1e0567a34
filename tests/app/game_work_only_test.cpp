// A game that is never drawn skips what only shows; the fight itself must not notice. The same
// bot fights are played with and without the skipping, and everything that drives or records
// play is compared frame by frame: the log, where every collider stands, the monster's health,
// the turns, and the report the balance tool reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "app/scene/PickupFeedback.h"
#include "game_scene.h"
#include "options.h"
#include "platform/device/random.h"
#include "platform/physics/collider2d.h"
#include "story/DataManager.h"
#include "story/Enermy.h"

namespace {

struct Fight {
  int level;
  uint32_t seed;
  const char* bot;
  bool skills;
};

class GameWorkOnlyTest : public testsupport::EngineTest {
 protected:
  // Every line the fight logs and, each frame, the colliders' places and the monster's health.
  std::vector<std::string> Play(const Fight& f, bool gameWorkOnly) {
    config.seed = f.seed;
    config.savesInMemory = true;
    config.gameWorkOnly = gameWorkOnly;
    RestartEngine();
    platform::Random::InitState(f.seed);
    volleyra_app::PickupFeedback::ForgetLegends();  // each run tells its first pickups afresh
    std::vector<std::string> record;
    const int sink = platform::Debug::AddSink([&](bool, std::string_view line) { record.emplace_back(line); });
    volleyra_app::Options o;
    o.headless = true;
    o.bot = true;
    o.botKind = f.bot;
    o.botSkills = f.skills;
    o.seed = f.seed;
    o.level = f.level;
    o.survival = f.level == 0;
    std::string error;
    auto game = volleyra_app::GameScene::Build(engine(), o, error);
    EXPECT_TRUE(game) << error;
    for (int frame = 0; game && frame < 60 * 60 * 2 && !game->finished(); ++frame) {
      game->BeforeFrame();
      engine().Frame(kFrame);
      std::string line = "frame " + std::to_string(frame) + " turns " + std::to_string(game->turnsEnded());
      if (auto* data = DataManager::Instantiate.get())
        if (Enermy* e = data->CurrentEnermy.get()) line += " health " + std::to_string(e->Health);
      for (const auto& object : scene().objects()) {
        if (object->isTemplate() || !object->activeInHierarchy()) continue;
        if (!object->GetComponent<platform::Collider2D>()) continue;
        const platform::Vector3 p = object->transform()->position();
        char buf[96];
        std::snprintf(buf, sizeof buf, " %s(%a,%a)", object->name().c_str(), p.x, p.y);
        line += buf;
      }
      record.push_back(std::move(line));
    }
    if (game) {
      const auto r = game->report();
      record.push_back(std::string("report ") + r.outcome + " " + std::to_string(r.turns) + " " +
                       std::to_string(r.gameSeconds) + " " + std::to_string(r.monsterHealth) + " " +
                       std::to_string(r.bricksByBall) + " " + std::to_string(r.pickups));
    }
    game.reset();
    platform::Debug::RemoveSink(sink);
    return record;
  }
};

TEST_F(GameWorkOnlyTest, AFightNeverDrawnPlaysExactlyAsOneDrawn) {
  // A story fight of the rule player, one with skills placed through the screens, and the searching
  // player in Survival.
  for (const Fight f : {Fight{3, 4, "rule", false}, Fight{12, 7, "rule", true}, Fight{0, 2, "search", false}}) {
    SCOPED_TRACE("level " + std::to_string(f.level) + " " + f.bot);
    const std::vector<std::string> drawn = Play(f, false);
    const std::vector<std::string> skipped = Play(f, true);
    ASSERT_GT(drawn.size(), 100u);
    for (size_t i = 0; i < std::min(drawn.size(), skipped.size()); ++i) ASSERT_EQ(drawn[i], skipped[i]) << "line " << i;
    EXPECT_EQ(drawn.size(), skipped.size());
  }
}

}  // namespace
