// Lasers and bombs on the real board: what each clears, the chain through the effects layer, the
// hero's extra shot and the cell leaving the board's item list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/scene/board_scene.h"
#include "board/Constants.h"
#include "board_items.h"
#include "engine_fixture.h"
#include "platform/input/input_simulator.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "pointer_driver.h"
#include "skills/Bomb.h"
#include "skills/Lazer.h"
#include "story/Character.h"
#include "story/DataManager.h"
#include "story/Enermy.h"

namespace {

using namespace Corvane::Volleyra;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;

// Counts the hero's projectiles: every copy of the projectile template wakes once.
int gShots = 0;
class ShotCounter : public platform::ComponentOf<ShotCounter> {
 public:
  void Awake() override { ++gShots; }
};

class SuperCellTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gShots = 0;
    auto* hero = Make("Hero")->AddComponent<Character>();
    GameObject* shot = scene().CreateTemplate("Shot");
    shot->AddComponent<ShotCounter>();
    hero->Bullet = shot;
    auto* levels = Make("DataManager")->AddComponent<DataManager>();
    auto* enemy = Make("Monster")->AddComponent<Enermy>();
    enemy->Health = enemy->MaxHealth = 1000;
    levels->CurrentEnermy = enemy;

    board = volleyra_app::BuildBoardScene();
    Step();
    ASSERT_TRUE(gm().isSetUp());
    gm().StartGame();
    ASSERT_TRUE(StepUntil([&] { return board.player->isSubscribed(); }, 5.0f));
    // An empty board: each test lays out exactly what it needs.
    testsupport::ClearBoard(scene(), gm());
    gShots = 0;
  }

  GameManager& gm() { return *board.gameManager; }

  GameObject* Place(const GameObject& prefab, int column, int row) {
    return testsupport::PlaceItem(gm(), prefab, column, row);
  }
  Cell* PlaceBrick(int column, int row, int count) { return testsupport::PlaceBrick(board, column, row, count); }
  // As the line generator places one: it leaves the board's list when it is destroyed.
  SuperCell* PlaceSuper(SuperCellType type, int column, int row) {
    GameObject* go = Place(*board.superCellTemplates[static_cast<int>(type)]->gameObject(), column, row);
    auto* cell = go->GetComponent<SuperCell>();
    cell->SetGlobalCells(&gm().cells(), &gm());
    return cell;
  }
  bool InCells(const GameObject* go) {
    for (auto& r : gm().cells())
      if (r.get() == go) return true;
    return false;
  }

  struct Brick {
    int column, row;
    Ref<Cell> cell;
  };
  // A brick on every free cell of the grid, with numbers far above one volley's damage.
  std::vector<Brick> FillBoard(const std::vector<std::pair<int, int>>& skip) {
    std::vector<Brick> out;
    for (int row = 0; row < gm().numberOfRow; ++row)
      for (int column = 0; column < gm().numberOfColumn; ++column) {
        bool taken = false;
        for (auto [c, r] : skip) taken |= c == column && r == row;
        if (!taken) out.push_back({column, row, PlaceBrick(column, row, 40 + column + row)});
      }
    return out;
  }
  // Long enough for any laser or bomb sequence and the bricks' own shrink.
  void Settle() { StepSeconds(2.5f); }

  volleyra_app::BoardScene board;
};

struct ClearCase {
  SuperCellType type;
  const char* name;
};

// Each kind, set off on a full board, clears exactly its row, column or 3 x 3 square, whatever the
// numbers, leaves the pickups, fires the hero once more than the bricks it cleared and leaves the
// board's items.
TEST_F(SuperCellTest, EachKindClearsExactlyItsAreaAndLeaves) {
  for (ClearCase c : {ClearCase{SuperCellType::HLAZER, "horizontal laser"},
                      ClearCase{SuperCellType::VLAZER, "vertical laser"}, ClearCase{SuperCellType::BOMB, "bomb"}}) {
    SCOPED_TRACE(c.name);
    for (auto& item : gm().cells())
      if (GameObject* go = item.get()) scene().DestroyImmediate(go);
    gm().cells().clear();
    gShots = 0;

    const int sc = 3, sr = 4;
    SuperCell* super = PlaceSuper(c.type, sc, sr);
    Ref<GameObject> superObject = super->gameObject();
    // Pickups inside each area: the row, the column, and next to the cell.
    std::vector<Ref<GameObject>> pickups;
    for (auto [pc, pr] : {std::pair{0, sr}, std::pair{sc, 0}, std::pair{sc + 1, sr + 1}})
      pickups.emplace_back(Place(*board.addCoinTemplate->gameObject(), pc, pr));
    std::vector<Brick> bricks = FillBoard({{sc, sr}, {0, sr}, {sc, 0}, {sc + 1, sr + 1}});
    Step();
    ASSERT_EQ(gShots, 0);

    super->SetOff();
    Settle();

    int cleared = 0;
    for (const Brick& b : bricks) {
      bool inArea = false;
      switch (c.type) {
        case SuperCellType::HLAZER: inArea = b.row == sr; break;
        case SuperCellType::VLAZER: inArea = b.column == sc; break;
        case SuperCellType::BOMB: inArea = std::abs(b.row - sr) <= 1 && std::abs(b.column - sc) <= 1; break;
      }
      EXPECT_EQ(static_cast<bool>(b.cell), !inArea) << "brick at " << b.column << "," << b.row;
      if (!b.cell) {
        ++cleared;
      } else {
        EXPECT_EQ(b.cell->_count, 40 + b.column + b.row) << "a brick outside was touched";
        EXPECT_TRUE(InCells(b.cell->gameObject()));
      }
    }
    EXPECT_EQ(cleared, c.type == SuperCellType::HLAZER   ? gm().numberOfColumn - 2
                       : c.type == SuperCellType::VLAZER ? gm().numberOfRow - 2
                                                         : 7);
    for (auto& p : pickups) {
      ASSERT_TRUE(p) << "a pickup was cleared";
      EXPECT_TRUE(InCells(p.get()));
    }
    EXPECT_FALSE(superObject) << "the super cell outlived its sequence";
    EXPECT_EQ(gm().cells().size(), bricks.size() - cleared + pickups.size());
    EXPECT_EQ(gShots, cleared + 1);
  }
}

// The laser's beam sets off a bomb in its row, the blast sets off a vertical laser next to it, and
// that laser clears its column far below the blast. Each fires once.
TEST_F(SuperCellTest, BeamAndBlastSetOffTheSuperCellsTheyReach) {
  SuperCell* laser = PlaceSuper(SuperCellType::HLAZER, 1, 3);
  SuperCell* bomb = PlaceSuper(SuperCellType::BOMB, 5, 3);
  SuperCell* column = PlaceSuper(SuperCellType::VLAZER, 6, 4);
  Ref<Lazer> laserB = laser->gameObject()->GetComponent<Lazer>();
  Ref<Bomb> bombB = bomb->gameObject()->GetComponent<Bomb>();
  Ref<Lazer> columnB = column->gameObject()->GetComponent<Lazer>();
  Ref<Cell> inRow = PlaceBrick(0, 3, 60);
  Ref<Cell> inBlast = PlaceBrick(4, 4, 60);
  Ref<Cell> inColumn = PlaceBrick(6, 7, 60);
  Ref<Cell> untouched = PlaceBrick(3, 6, 60);
  Step();

  // Repeated contacts and hits change nothing once a cell has fired.
  int bombFired = 0, columnFired = 0;
  bomb->OnCollision.Subscribe(this, [&](SuperCell*) { ++bombFired; });
  column->OnCollision.Subscribe(this, [&](SuperCell*) { ++columnFired; });
  laser->SetOff();
  laser->SetOff();
  Step(3);
  ASSERT_TRUE(bombB && bombB->isFired()) << "the beam did not reach the bomb";
  Settle();

  EXPECT_FALSE(laserB);
  EXPECT_FALSE(bombB);
  EXPECT_FALSE(columnB) << "the blast did not set off the vertical laser";
  EXPECT_GE(bombFired, 1);
  EXPECT_GE(columnFired, 1);
  EXPECT_FALSE(inRow);
  EXPECT_FALSE(inBlast);
  EXPECT_FALSE(inColumn);
  ASSERT_TRUE(untouched);
  EXPECT_EQ(gm().cells().size(), 1u);
  EXPECT_EQ(gShots, 3 + 3);  // one per super cell, one per brick
}

// A ball shot at a horizontal laser sets it off: its row goes, the rest stays.
TEST_F(SuperCellTest, BallHittingAHorizontalLaserClearsItsRow) {
  const int sc = 3, sr = 4;
  SuperCell* laser = PlaceSuper(SuperCellType::HLAZER, sc, sr);
  Ref<GameObject> laserObject = laser->gameObject();
  std::vector<Ref<Cell>> row, others;
  for (int column = 0; column < gm().numberOfColumn; ++column) {
    if (column == sc || column == sc + 1) continue;
    row.emplace_back(PlaceBrick(column, sr, 90));
    others.emplace_back(PlaceBrick(column, sr - 2, 90));
  }
  Ref<GameObject> coin = Place(*board.addCoinTemplate->gameObject(), sc + 1, sr);
  Step();

  testsupport::PointerDriver finger(engine());
  const Vector3 from = board.player->transform()->position();
  const Vector3 aim = (from - laser->transform()->position()).normalized() * -3.0f;
  auto screen = [&](Vector3 w) {
    Vector3 s = board.camera->WorldToScreenPoint(w);
    return Vector2(s.x, s.y);
  };
  finger.Press(screen(from));
  for (int i = 1; i <= 6; ++i) finger.MoveTo(screen(from - aim * (static_cast<float>(i) / 6.0f)));
  finger.Release();
  ASSERT_TRUE(StepUntil([&] { return !laserObject; }, 10.0f)) << "the laser never went off";
  StepSeconds(0.5f);

  for (auto& b : row) EXPECT_FALSE(b);
  for (auto& b : others) ASSERT_TRUE(b);
  EXPECT_TRUE(coin) << "the pickup in the row was cleared";
  // The ball bounced off the laser rather than flying on into the row above.
  for (auto& b : others) EXPECT_EQ(b->_count, 90);
  EXPECT_EQ(gShots, static_cast<int>(row.size()) + 1);
}

// A bomb dropped by the skill bar fires on its first frame without a ball; it keeps out of the
// board's items.
TEST_F(SuperCellTest, DroppedBombFiresAtOnceAndLeavesTheBoardListAlone) {
  Ref<Cell> near = PlaceBrick(2, 2, 30);
  Ref<Cell> far = PlaceBrick(5, 6, 30);
  GameObject* go = platform::Instantiate(*board.superCellTemplates[2]->gameObject(), gm().gridContainer->transform());
  go->transform()->SetLocalScale(go->transform()->localScale() * gm().stepX);
  go->transform()->SetLocalPosition(gm().GetPositionFromModel(2, 3));
  go->GetComponent<SuperCell>()->ExpOnAwake = true;
  Ref<GameObject> dropped = go;
  Settle();
  EXPECT_FALSE(dropped);
  EXPECT_FALSE(near);
  ASSERT_TRUE(far);
  ASSERT_EQ(gm().cells().size(), 1u);
  EXPECT_EQ(gm().cells()[0].get(), far->gameObject());
  EXPECT_EQ(gShots, 2);
}

// The space key fires every laser at once; bombs stay idle.
// The space key is no shortcut in the player's game: it sets nothing off.
TEST_F(SuperCellTest, TheSpaceKeyFiresNoLaser) {
  Ref<Lazer> a = PlaceSuper(SuperCellType::HLAZER, 0, 1)->gameObject()->GetComponent<Lazer>();
  Ref<Lazer> b = PlaceSuper(SuperCellType::VLAZER, 2, 5)->gameObject()->GetComponent<Lazer>();
  Step();
  platform::InputSimulator keys(engine());
  keys.PressKey(platform::KeyCode::Space);
  Step(2);
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->isFired());
  EXPECT_FALSE(b->isFired());
  EXPECT_EQ(gShots, 0);
}

// A firing laser is seen: a bright beam across its row over the dark field (skipped without GL).
// VOLLEYRA_SKILL_SHOT=<file.png> keeps the picture.
TEST_F(SuperCellTest, AFiringLaserDrawsABrightBeamAcrossItsRow) {
  auto& renderer = engine().Service<platform::Renderer>();
  std::string error;
  if (!renderer.CreateOffscreen(&error)) GTEST_SKIP() << "no offscreen GL: " << error;
  SuperCell* laser = PlaceSuper(SuperCellType::HLAZER, 3, 4);
  PlaceSuper(SuperCellType::BOMB, 5, 1);
  PlaceSuper(SuperCellType::VLAZER, 1, 2);
  for (int column : {0, 6}) PlaceBrick(column, 4, 12);
  for (int column = 0; column < 7; ++column) PlaceBrick(column, 6, 5 + 7 * column);
  Step();
  laser->SetOff();
  Step(6);  // the flash, beams near their widest
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
  if (const char* out = std::getenv("VOLLEYRA_SKILL_SHOT")) renderer.SaveScreenshot(out);
  auto at = [&](int column, int row) {
    const Vector3 world = gm().gridContainer->transform()->TransformPoint(gm().GetPositionFromModel(column, row));
    const Vector3 sp = board.camera->WorldToScreenPoint(world);
    int x = std::clamp(static_cast<int>(sp.x * w / platform::Screen::width()), 0, w - 1);
    int y = std::clamp(h - 1 - static_cast<int>(sp.y * h / platform::Screen::height()), 0, h - 1);
    const uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return std::min({px[0], px[1], px[2]});
  };
  for (int column : {1, 2, 4, 5}) EXPECT_GT(at(column, 4), 170) << "no beam over column " << column;
  EXPECT_LT(at(4, 3), 90) << "the row above is lit";
}

}  // namespace
