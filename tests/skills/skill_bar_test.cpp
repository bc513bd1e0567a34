// The skill bar and the placement indicator on the real board: stock labels, opening the
// indicator, following the drag, dropping a super cell that fires by itself, x2 damage, and the
// tutorial hand that follows the indicator through the board camera.
#include <gtest/gtest.h>

#include "app/scene/board_scene.h"
#include "app/scene/skill_indicator_scene.h"
#include "board/Cell.h"
#include "board_items.h"
#include "economy_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/event_system.h"
#include "pointer_driver.h"
#include "skills/SkillIndicator.h"

namespace {

using namespace Corvane::Volleyra;
using platform::GameObject;
using platform::PlayerPrefs;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using Shape = SkillIndicator::SkillIndicatorShape;

class SkillBarTest : public testsupport::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    board = volleyra_app::BuildBoardScene();
    indicator = volleyra_app::BuildSkillIndicator(board);
    board.gameManager->uiManager = ui;
    Step();
    ASSERT_TRUE(gm().isSetUp());
    gm().StartGame();
    ASSERT_TRUE(StepUntil([&] { return board.player->isSubscribed(); }, 5.0f));
    testsupport::ClearBoard(scene(), gm());
    ASSERT_TRUE(skills->IsCanUseSkill);
  }

  GameManager& gm() { return *board.gameManager; }
  Vector2 Screen(Vector3 world) const {
    Vector3 s = board.camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Vector3 CellWorld(int column, int row) {
    return gm().gridContainer->transform()->TransformPoint(gm().GetPositionFromModel(column, row));
  }
  // The indicator's row index counts from one row above the board's first line.
  Vector3 IndicatorWorld(int x, int y) { return CellWorld(x, y - 1); }
  Cell* PlaceBrick(int column, int row, int count = 50) { return testsupport::PlaceBrick(board, column, row, count); }
  // A drag that starts in the middle of the board and moves the finger by whole cells.
  void DragCells(int columns, int rows) {
    testsupport::PointerDriver finger(engine());
    Vector3 from = CellWorld(3, 3);
    Vector3 to = from + Vector3(gm().stepX * columns, -gm().stepX * rows, 0);
    finger.Drag(Screen(from), Screen(to), 8);
  }

  volleyra_app::BoardScene board;
  SkillIndicator* indicator = nullptr;
};

TEST_F(SkillBarTest, ABombFromTheBarIsPlacedByDragAndBurstsWithoutABall) {
  Utils::SetBombItemQty(2);
  Cell* inside[] = {PlaceBrick(3, 3), PlaceBrick(4, 4), PlaceBrick(5, 5)};
  Ref<Cell> outside = PlaceBrick(1, 4);
  std::vector<Ref<Cell>> cleared(std::begin(inside), std::end(inside));

  skills->OnUsingBomb();
  EXPECT_EQ(skills->BombQty->text(), "1");
  EXPECT_EQ(Utils::GetBombItemQty(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::USED_FIRST_SKILL, 0), 1);
  ASSERT_TRUE(indicator->gameObject()->activeSelf());
  EXPECT_FALSE(board.player->isSubscribed());  // the finger belongs to the indicator now
  EXPECT_FALSE(indicator->isFollowing());      // ... after a short wait
  StepSeconds(0.25f);
  ASSERT_TRUE(indicator->isFollowing());

  DragCells(1, 1);  // from the opening place (3, 4) to (4, 5), over the board's (4, 4)
  ASSERT_NE(indicator->lastDropped(), nullptr);
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
  EXPECT_TRUE(board.player->isSubscribed());  // aiming again
  const size_t before = gm().cells().size();
  StepSeconds(1.5f);
  for (const auto& c : cleared) EXPECT_FALSE(c) << "a brick in the blast survived";
  EXPECT_TRUE(outside);
  EXPECT_EQ(gm().cells().size(), before - 3);  // only the cleared bricks left the list
  EXPECT_TRUE(board.player->balls.size() == 1 && !board.player->isVolleyRunning());
}

TEST_F(SkillBarTest, WhileTheIndicatorIsOpenOtherSkillsAndTapsChangeNothing) {
  Utils::SetBombItemQty(1);
  Utils::SetHLazerItemQty(3);
  Utils::SetX2ItemQty(2);
  skills->OnUsingBomb();
  StepSeconds(0.25f);
  skills->OnUsingHLazer();
  skills->OnUsingX2_Down();
  skills->OnUsingX2_Up();
  EXPECT_EQ(Utils::GetHLazerItemQty(), 3);
  EXPECT_EQ(Utils::GetX2ItemQty(), 2);
  EXPECT_EQ(board.player->BallDamage, 1);
  EXPECT_EQ(indicator->Shape, Shape::Bomb);
  StepSeconds(0.3f);
  EXPECT_FALSE(board.player->isSubscribed());  // the x2 release did not hand the finger back

  // A tap (no drag) leaves it open; a drag of a cell drops the bomb.
  testsupport::PointerDriver finger(engine());
  finger.Tap(Screen(CellWorld(3, 3)));
  Step(2);
  EXPECT_TRUE(indicator->gameObject()->activeSelf());
  EXPECT_EQ(indicator->lastDropped(), nullptr);
  DragCells(-1, 0);
  ASSERT_NE(indicator->lastDropped(), nullptr);
  EXPECT_EQ(indicator->lastDropped()->Type, SuperCellType::BOMB);
  EXPECT_EQ(indicator->x, 3);  // closing puts it back at its opening cell
}

// A press that starts on a button or a panel is the UI's until release: a skill button never
// starts the launcher's aim, and a drag over the pause panel neither moves nor drops the skill.
TEST_F(SkillBarTest, GesturesThatStartOnTheUIStayOffTheBoard) {
  platform::EventSystem::current();
  GameObject* overlay = Make("Overlay");
  overlay->AddComponent<platform::RectTransform>();
  overlay->AddComponent<platform::Canvas>()->sortingOrder = 10;
  overlay->AddComponent<platform::CanvasScaler>();
  GameObject* bombButton = Make("Bomb Button", overlay->transform());
  bombButton->AddComponent<platform::RectTransform>()->SetSizeDelta({200, 200});
  bombButton->AddComponent<platform::Image>();
  bombButton->AddComponent<platform::Button>()->onClick.Subscribe(skills, [this] { skills->OnUsingBomb(); });
  Step();
  ASSERT_FALSE(board.player->dots().empty());
  auto anyDot = [&] {
    for (const auto& d : board.player->dots())
      if (d && d->activeSelf()) return true;
    return false;
  };

  Utils::SetBombItemQty(1);
  const Vector2 centre{platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f};
  testsupport::PointerDriver finger(engine());
  finger.Press(centre);
  Step(3);
  EXPECT_FALSE(anyDot()) << "the launcher aims under a skill button";
  finger.Release();
  Step();
  ASSERT_TRUE(indicator->gameObject()->activeSelf());
  EXPECT_FALSE(anyDot());
  EXPECT_FALSE(board.player->isVolleyRunning());
  StepSeconds(0.25f);
  ASSERT_TRUE(indicator->isFollowing());

  // The pause panel over everything: dragging on it leaves the skill where it is.
  GameObject* pause = Make("Pause", overlay->transform());
  auto* rt = pause->AddComponent<platform::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  pause->AddComponent<platform::Image>();
  Step();
  DragCells(1, 1);
  Step(2);
  EXPECT_EQ(indicator->lastDropped(), nullptr) << "a drag on the pause panel dropped the skill";
  EXPECT_TRUE(indicator->gameObject()->activeSelf());
  EXPECT_EQ(indicator->x, 3);
  EXPECT_EQ(indicator->y, 4);

  overlay->SetActive(false);  // panel and button gone: the same drag drops it
  Step();
  DragCells(1, 1);
  ASSERT_NE(indicator->lastDropped(), nullptr);
  EXPECT_EQ(Utils::GetBombItemQty(), 0);
}

TEST_F(SkillBarTest, EachShapeOpensAtTheBoardCentreWithItsSizeAndMovesAlongItsAxis) {
  ASSERT_EQ(gm().numberOfColumn, 7);
  ASSERT_EQ(gm().numberOfRow, 8);
  const float s = gm().stepX;
  struct Case {
    Shape shape;
    void (*press)(SkillHud&);  // a plain function: GCC's UBSan misreads a member pointer call here
    Vector3 scale;
    int x, y;  // after a drag of one column right and one row down
    SuperCellType dropped;
  };
  for (const Case& c : {Case{Shape::Verticle, [](SkillHud& h) { h.OnUsingVLazer(); }, {s, 18 * s, 0}, 4, 4, SuperCellType::VLAZER},
                        Case{Shape::Horizontal, [](SkillHud& h) { h.OnUsingHLazer(); }, {17 * s, s, 0}, 3, 5, SuperCellType::HLAZER},
                        Case{Shape::Bomb, [](SkillHud& h) { h.OnUsingBomb(); }, {3 * s, 3 * s, 0}, 4, 5, SuperCellType::BOMB}}) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    Utils::SetVLazerItemQty(1);
    Utils::SetHLazerItemQty(1);
    Utils::SetBombItemQty(1);
    c.press(*skills);
    Step();
    EXPECT_EQ(indicator->x, 3);
    EXPECT_EQ(indicator->y, 4);
    Vector3 scale = indicator->transform()->localScale();
    EXPECT_NEAR(scale.x, c.scale.x, 1e-4f);
    EXPECT_NEAR(scale.y, c.scale.y, 1e-4f);
    EXPECT_EQ(scale.z, 0.0f);
    Vector3 at = indicator->transform()->position();
    EXPECT_NEAR(at.x, IndicatorWorld(3, 4).x, 1e-4f);
    EXPECT_NEAR(at.y, IndicatorWorld(3, 4).y, 1e-4f);
    StepSeconds(0.25f);

    // Hold the drag, look, then let go.
    testsupport::PointerDriver finger(engine());
    Vector3 from = CellWorld(3, 3);
    finger.Press(Screen(from));
    finger.MoveTo(Screen(from + Vector3(s, -s, 0)));
    EXPECT_EQ(indicator->x, c.x);
    EXPECT_EQ(indicator->y, c.y);
    finger.Release();
    ASSERT_NE(indicator->lastDropped(), nullptr);
    EXPECT_EQ(indicator->lastDropped()->Type, c.dropped);
    Vector3 dropped = indicator->lastDropped()->transform()->position();
    EXPECT_NEAR(dropped.x, IndicatorWorld(c.x, c.y).x, 1e-3f);
    EXPECT_NEAR(dropped.y, IndicatorWorld(c.x, c.y).y, 1e-3f);
    StepSeconds(1.5f);
  }
}

TEST_F(SkillBarTest, RefusalsAnEmptyStockOpensTheShopAndNothingIsUsedUp) {
  Utils::SetVLazerItemQty(0);
  skills->OnUsingVLazer();
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
  EXPECT_TRUE(board.player->IsCannotSubc);
  EXPECT_EQ(Utils::GetVLazerItemQty(), 0);
  ui->DisplayShopWithOutTurorial(false);
  StepSeconds(0.6f);
  EXPECT_TRUE(board.player->isSubscribed());  // closing the shop gives the aim back

  skills->IsCanUseSkill = false;
  Utils::SetBombItemQty(1);
  skills->OnUsingBomb();
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
  EXPECT_EQ(Utils::GetBombItemQty(), 1);
  ASSERT_FALSE(Toasts().empty());
  EXPECT_EQ(Toasts().back(), std::make_pair(std::string("You can't use this skill now"), 2.0f));
}

TEST_F(SkillBarTest, X2DuringAVolleyDoublesTheFlyingBallsForThatVolleyOnly) {
  for (int i = 0; i < 4; ++i) board.player->AddBall();
  PlaceBrick(3, 0, 500);
  Utils::SetX2ItemQty(1);
  testsupport::PointerDriver finger(engine());
  Vector3 launcher = board.player->transform()->position();
  finger.Drag(Screen(launcher), Screen(launcher + Vector3(0.3f, -2.0f, 0)), 6);
  ASSERT_TRUE(board.player->isVolleyRunning());
  EXPECT_FALSE(skills->IsCanUseSkill);
  StepSeconds(0.3f);  // some balls out

  skills->OnUsingX2_Down();
  EXPECT_EQ(Utils::GetX2ItemQty(), 0);
  EXPECT_EQ(board.player->BallDamage, 2);
  skills->OnUsingX2_Up();
  Step(2);
  int flying = 0;
  for (const auto& b : board.player->balls)
    if (b->IsMoving) {
      ++flying;
      EXPECT_EQ(b->BallDamage, 2);
    }
  EXPECT_GT(flying, 1);
  StepSeconds(0.3f);
  EXPECT_FALSE(board.player->isSubscribed());  // the release during a volley did nothing

  // Without a monster to strike back, the next turn is started by hand.
  ASSERT_TRUE(StepUntil([&] { return !board.player->isVolleyRunning(); }, 30.0f));
  gm().NextTurn();
  ASSERT_TRUE(StepUntil([&] { return board.player->isSubscribed(); }, 5.0f));
  EXPECT_EQ(board.player->BallDamage, 1);
  finger.Drag(Screen(launcher), Screen(launcher + Vector3(-0.3f, -2.0f, 0)), 6);
  StepSeconds(0.3f);
  flying = 0;
  for (const auto& b : board.player->balls)
    if (b->IsMoving) {
      ++flying;
      EXPECT_EQ(b->BallDamage, 1);
    }
  EXPECT_GT(flying, 0);
}

TEST_F(SkillBarTest, TheHandFollowsTheIndicatorThroughTheBoardCamera) {
  Utils::SetBombItemQty(1);
  skills->OnUsingBomb();
  EXPECT_EQ(tutorial->cue(), "SkillTutorial");
  EXPECT_EQ(tutorial->target(), indicator->gameObject());
  StepSeconds(0.25f);
  testsupport::PointerDriver finger(engine());
  Vector3 from = CellWorld(3, 3);
  finger.Press(Screen(from));
  for (int step = 1; step <= 2; ++step) {
    finger.MoveTo(Screen(from + Vector3(gm().stepX * step, 0, 0)));
    Step();
    Vector2 expected = Screen(indicator->transform()->position());
    Vector3 hand = tutorial->handTransform()->transform()->position();
    EXPECT_NEAR(hand.x, expected.x, 0.5f);
    EXPECT_NEAR(hand.y, expected.y, 0.5f);
  }
  finger.Release();
}

}  // namespace

namespace {

TEST_F(SkillBarTest, BoughtUpgradesRaiseTheBoardsWeightsWhenTheNextRowLoads) {
  GameManager& g = gm();
  ASSERT_GT(g.bombProbably_Step, 0.0f);
  ASSERT_GT(g.addCoinProbably_Step, 0.0f);
  g.SetDifficulty(1);
  const size_t bomb = static_cast<size_t>(SuperCellType::BOMB);
  const float bombBefore = g.superCellProbabilities[bomb];
  const float laserBefore = g.superCellProbabilities[static_cast<size_t>(SuperCellType::HLAZER)];
  const float coinBefore = g.addCoinProbability();

  SetCoins(100000);
  shop->LoadPrice();
  shop->BuyBombProbably();
  shop->BuyBombProbably();
  shop->BuyAddCoinProbably();
  EXPECT_EQ(g.superCellProbabilities[bomb], bombBefore);  // nothing changes mid-row

  g.SetDifficulty(1);
  EXPECT_NEAR(g.superCellProbabilities[bomb], bombBefore + 2 * g.bombProbably_Step, 1e-4f);
  EXPECT_NEAR(g.addCoinProbability(), coinBefore + g.addCoinProbably_Step, 1e-4f);
  EXPECT_EQ(g.superCellProbabilities[static_cast<size_t>(SuperCellType::HLAZER)], laserBefore);
}

}  // namespace
