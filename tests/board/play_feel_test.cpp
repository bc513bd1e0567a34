// The board's feedback on the real board: hit flashes and break bursts, beams held inside the
// walls with a camera kick that settles back, the launcher's ready look, pickups' floating labels
// and ball trails, all from pools that do not grow while playing.
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/scene/BallTrail.h"
#include "app/scene/BoardEffects.h"
#include "app/scene/LauncherLook.h"
#include "app/scene/board_templates.h"
#include "board/BoardData.h"
#include "play_fixture.h"
#include "skills/Lazer.h"

namespace playtest {
namespace {

using Corvane::Volleyra::Cell;
using platform::Color;
using platform::GameObject;
using platform::Vector3;
using volleyra_app::BoardEffects;
using volleyra_app::LauncherLook;

class PlayFeelTest : public PlayTest {
 protected:
  GameObject* effects() { return board.effects->gameObject(); }
  // Counts the effects under that name that are showing now, not their particles. A particle
  // system counts as one while it has particles left; any other object counts while it is active.
  // Idle pool members stay children of the effects object, so counting children alone would give
  // the pool's size.
  int Live(const char* name) {
    int n = 0;
    for (size_t i = 0; i < effects()->childObjectCount(); ++i) {
      GameObject* c = effects()->childObject(i);
      if (c->name() != name) continue;
      if (auto* ps = c->GetComponent<platform::ParticleSystem>()) n += ps->particleCount() > 0;
      else n += c->activeSelf();
    }
    return n;
  }
  // Returns the first active label with exactly this text, or null. The active check matters
  // because a pooled label that is switched off may still hold its last text.
  platform::TextMesh* Floating(const std::string& text) {
    for (size_t i = 0; i < effects()->childObjectCount(); ++i) {
      GameObject* c = effects()->childObject(i);
      auto* t = c->GetComponent<platform::TextMesh>();
      if (t && c->activeSelf() && t->text == text) return t;
    }
    return nullptr;
  }
  // The plain sum of the channels, 0 to 3 for ordinary colours, so a flash towards white raises it
  // whatever the hue.
  static float Lightness(Color c) { return c.r + c.g + c.b; }
};

TEST_F(PlayFeelTest, HitsFlashTowardsWhiteAndBreakingBricksBurstFromThePool) {
  StartNewGame();
  ClearBoard();
  // Two hits: the first leaves 1 and shows the flash, the second breaks the brick.
  Cell* cell = PlaceBrick(3, 1, 2);
  Step();
  Corvane::Volleyra::Ball* ball = player().balls[0].get();
  cell->BallHit(ball);
  // Read after the hit but before the next step, when the cell already has the colour for its new
  // number and the flash does not show yet.
  const Color band = cell->Color();
  Step();
  EXPECT_GT(Lightness(cell->Color()), Lightness(band) + 0.2f) << "no flash on the hit";
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(cell->Color().r, band.r);  // back to its band's colour
  EXPECT_FLOAT_EQ(cell->Color().b, band.b);

  // Taken after the first hit, just before the break, so any object made for a burst or flash
  // would count against the limit below.
  const size_t objects = engine().scene().objects().size();
  cell->BallHit(ball);
  Step();
  EXPECT_EQ(Live("Burst"), 1);
  EXPECT_EQ(Live("Flash"), 1);
  // Forty more breaks reuse the pools: no effect object is made for them.
  for (int i = 0; i < 40; ++i) PlaceBrick(i % 7, 2 + (i / 7) % 5, 1)->ImmediateDestruction();
  Step();
  // Far fewer than the 41 breaks are asked for, because a limited pool can hand the same burst out
  // again.
  EXPECT_GE(Live("Burst"), 5);
  // The allowance is three objects for each of the 40 bricks, 120 in all, since they may still be
  // shrinking at this point.
  EXPECT_LE(engine().scene().objects().size(), objects + 40 * 3);  // only the bricks themselves
  StepSeconds(1.0f);
  EXPECT_EQ(Live("Burst"), 0);
  EXPECT_EQ(Live("Flash"), 0);
}

TEST_F(PlayFeelTest, LaserBeamsStopAtTheWallsAndTheCameraKickSettlesBack) {
  StartNewGame();
  ClearBoard();
  platform::Transform* cam = board.camera->transform();
  const Vector3 rest = cam->position();
  GameObject* go = platform::Instantiate(*board.superCellTemplates[0]->gameObject(), gm().gridContainer->transform());
  // The template's own scale is multiplied by the cell size, not replaced, so its proportions are
  // kept.
  go->transform()->SetLocalScale(go->transform()->localScale() * gm().stepX);
  go->transform()->SetLocalPosition(gm().GetPositionFromModel(1, 3));
  Step();
  go->GetComponent<SuperCell>()->SetOff();
  StepSeconds(0.1f);
  auto* laser = go->GetComponent<Lazer>();
  ASSERT_TRUE(laser->isFired());
  bool moved = false;
  // The kick is looked for over six frames and collected with |=, as the camera may pass through
  // its rest position in any single one.
  for (int i = 0; i < 6; ++i) {
    Step();
    moved |= (cam->position() - rest).magnitude() > 1e-4f;
  }
  EXPECT_TRUE(moved) << "no camera kick";
  for (GameObject* beam : {laser->LazerLeft.get(), laser->LazerRight.get()}) {
    const Vector3 c = beam->transform()->position();
    // A beam is taken as one unit wide before scaling, so half its world scale is its reach from
    // the centre: centre 1 and scale 1.5 cover 0.25 to 1.75.
    const float half = beam->transform()->lossyScale().x * 0.5f;
    EXPECT_GE(c.x - half, innerLeft() - 0.01f) << beam->name();
    EXPECT_LE(c.x + half, innerRight() + 0.01f) << beam->name();
    EXPECT_GT(half, 0.2f) << beam->name();  // still a beam, reaching the wall
  }
  StepSeconds(0.6f);
  // Compared with the position saved before the shot, so a kick that left an offset behind would
  // fail.
  EXPECT_EQ(cam->position(), rest);
}

TEST_F(PlayFeelTest, TheLauncherLooksReadyOnlyWhenItListens) {
  auto* look = board.player->GetComponent<LauncherLook>();
  ASSERT_TRUE(look);
  Step(3);
  EXPECT_EQ(look->state(), LauncherLook::State::Waiting);  // the board has not started
  StartNewGame();
  ASSERT_TRUE(WaitForAim());
  // One more step after the launcher starts listening lets the look catch up with the new state.
  Step();
  EXPECT_EQ(look->state(), LauncherLook::State::Ready);
  // The finger stays down; a release would fire and end the aiming state.
  Drag(Vector3(0, 2.5f, 0), 6, false);
  EXPECT_EQ(look->state(), LauncherLook::State::Aiming);
}

TEST_F(PlayFeelTest, APickupFloatsWhatItGaveAndFlyingBallsTrailBehind) {
  StartNewGame();
  ClearBoard();
  ASSERT_TRUE(WaitForAim());
  // The column right above the launcher, so a straight shot passes the pickup.
  const float x = player().transform()->position().x;
  int column = 0;
  for (int c = 1; c < gm().numberOfColumn; ++c)
    if (std::abs(gm().gridContainer->transform()->TransformPoint(gm().GetPositionFromModel(c, 0)).x - x) <
        std::abs(gm().gridContainer->transform()->TransformPoint(gm().GetPositionFromModel(column, 0)).x - x))
      column = c;
  platform::Ref<Corvane::Volleyra::AddBall> pickup = PlacePickup(board.addBallTemplate, column, 4);
  Drag(Vector3(0, 2.5f, 0));
  bool trailed = false, floated = false;
  for (int i = 0; i < 300 && !floated; ++i) {
    Step();
    auto* b = player().balls[0].get();
    const platform::Mesh& strip = *b->GetComponent<volleyra_app::BallTrail>()->strip->mesh;
    if (b->IsMoving && !strip.triangles.empty())
      trailed |= strip.vertices.back().y < b->transform()->position().y - 0.05f;  // its end behind, going up
    floated = !pickup && Floating("+1");
  }
  EXPECT_TRUE(trailed);
  EXPECT_TRUE(floated);
  // Once the volley is over no streak is left hanging where the balls last flew.
  auto flying = [&] {
    for (auto& b : player().balls)
      if (b && b->IsMoving) return true;
    return false;
  };
  for (int i = 0; i < 3000 && flying(); ++i) Step();
  ASSERT_FALSE(flying());
  Step();
  EXPECT_TRUE(player().balls[0]->GetComponent<volleyra_app::BallTrail>()->strip->mesh->triangles.empty());
}

TEST(BoardEffectsDataTest, EffectsFieldsAreNamedWhenWrong) {
  // The process id keeps test runs that go on side by side out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("volleyra-fx-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / volleyra_app::BoardTemplates::File;
  const nlohmann::json shipped =
      nlohmann::json::parse(std::ifstream(Corvane::Volleyra::BoardData::PathOf("templates.json")));
  // More trail pieces than a ball carries, and no trail length at all: both name the field.
  const std::function<void(nlohmann::json&)> edits[] = {
      [](nlohmann::json& e) { e["trailLength"] = 9; },
      [](nlohmann::json& e) { e.erase("trailLength"); },
  };
  for (const auto& edit : edits) {
    // A fresh copy for each edit, so the second case does not inherit the first one's wrong value.
    nlohmann::json j = shipped;
    edit(j["effects"]);
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before Load opens it.
    std::ofstream(path) << j.dump();
    volleyra_app::BoardTemplateSettings s;
    try {
      volleyra_app::BoardTemplates::Load(path.string(), s);
      // ADD_FAILURE does not leave the test, so the other edit still runs and the directory is
      // still removed.
      ADD_FAILURE() << "accepted: " << j["effects"].dump();
    } catch (const Corvane::Volleyra::BoardDataError& e) {
      EXPECT_NE(e.field().find("effects"), std::string::npos) << e.field();
      EXPECT_NE(e.field().find("trailLength"), std::string::npos) << e.field();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace playtest
