// What the bot's skill use picks on a laid-out board: the line or square with the most bricks,
// from the items it holds, and nothing when no placement is worth an item.
#include <gtest/gtest.h>

#include <vector>

#include "app/scene/board_scene.h"
#include "app/scene/skill_indicator_scene.h"
#include "board/Utils.h"
#include "board_items.h"
#include "bots/bot_skills.h"
#include "engine_fixture.h"

namespace {

using Corvane::Volleyra::Utils;
using Kind = volleyra_app::BotSkills::Choice::Kind;

class BotSkillsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    volleyra_app::SetUpBoardLayers();
    board = volleyra_app::BuildBoardScene();
    volleyra_app::BuildSkillIndicator(board);
    Step();
  }
  void Bricks(const std::vector<std::pair<int, int>>& at) {
    testsupport::ClearBoard(scene(), *board.gameManager);
    for (auto [column, row] : at) testsupport::PlaceBrick(board, column, row, 10);
  }
  volleyra_app::BoardScene board;
};

TEST_F(BotSkillsTest, PicksThePlacementThatClearsMostFromTheItemsHeld) {
  // A full row 6 and a 3 x 3 block around (2, 2).
  std::vector<std::pair<int, int>> layout;
  for (int c = 0; c < 7; ++c) layout.push_back({c, 6});
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 3; ++r) layout.push_back({c, r});
  struct Case {
    int bombs, hlazers, vlazers, x2;
    Kind kind;
    int x, y;
  };
  for (const Case& c : {Case{1, 1, 0, 0, Kind::HLazer, 3, 7},  // seven low bricks beat nine higher ones
                        Case{1, 0, 0, 0, Kind::Bomb, 2, 3},    // the block's centre, one row index up
                        Case{0, 0, 1, 0, Kind::VLazer, 1, 4},  // a column of the block plus the row's brick
                        Case{0, 0, 0, 1, Kind::X2, 0, 0},      // no board skill: double damage
                        Case{0, 0, 0, 0, Kind::None, 0, 0}}) {
    Utils::SetBombItemQty(c.bombs);
    Utils::SetHLazerItemQty(c.hlazers);
    Utils::SetVLazerItemQty(c.vlazers);
    Utils::SetX2ItemQty(c.x2);
    Bricks(layout);
    volleyra_app::BotSkills skills(engine(), board.camera);
    auto choice = skills.Choose();
    EXPECT_EQ(choice.kind, c.kind) << c.bombs << c.hlazers << c.vlazers << c.x2;
    if (c.kind != Kind::X2 && c.kind != Kind::None) {
      EXPECT_EQ(choice.x, c.x);
      EXPECT_EQ(choice.y, c.y);
    }
  }
  // Two lone bricks are not worth a bomb.
  Utils::SetBombItemQty(1);
  Bricks({{0, 0}, {6, 7}});
  EXPECT_EQ(volleyra_app::BotSkills(engine(), board.camera).Choose().kind, Kind::None);
}

}  // namespace
