// The board as the player sees it, drawn offscreen (skipped where no GL context can be made):
// bright bricks in their ramp colours, white balls, the aiming dots, all over a dark field.
#include <cstdlib>

#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using namespace Corvane::Volleyra;
using platform::Vector3;

struct Pixel {
  int r, g, b;
  int max() const { return std::max(r, std::max(g, b)); }
  int min() const { return std::min(r, std::min(g, b)); }
};

class PlayDrawTest : public PlayTest {
 protected:
  Pixel At(const std::vector<uint8_t>& rgba, int w, int h, Vector3 world) {
    platform::Vector2 s = ScreenOf(world);
    // Screen points are logical pixels with the origin at the bottom; rows come top first.
    int x = static_cast<int>(s.x * w / platform::Screen::width());
    int y = h - 1 - static_cast<int>(s.y * h / platform::Screen::height());
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

TEST_F(PlayDrawTest, TheBoardShowsBrightBricksBallsAndTheAim) {
  auto& renderer = engine().Service<platform::Renderer>();
  std::string error;
  if (!renderer.CreateOffscreen(&error)) GTEST_SKIP() << "no offscreen GL: " << error;
  gm().StartGame();
  ASSERT_TRUE(WaitForAim());
  ClearBoard();
  // One brick per colour band, a row of shapes, pickups and super cells.
  const int counts[] = {3, 14, 25, 38, 120, 7, 60};
  std::vector<Cell*> bricks;
  for (int x = 0; x < 7; ++x) bricks.push_back(PlaceBrick(x, 1, counts[x]));
  for (int x = 0; x < 5; ++x) PlaceBrick(x, 2, 9 + x * 11, static_cast<CellType>(x));
  PlacePickup(board.addBallTemplate, 5, 2);
  PlacePickup(board.addCoinTemplate, 6, 2);
  PlacePickup(board.x2DamageTemplate, 1, 3);
  PlacePickup(board.gridUpTemplate, 2, 3);
  for (int i = 0; i < 3; ++i) {
    auto* sc = platform::Instantiate(*board.superCellTemplates[i]->gameObject(), gm().gridContainer->transform());
    sc->transform()->SetLocalScale(sc->transform()->localScale() * gm().stepX);
    sc->transform()->SetLocalPosition(gm().GetPositionFromModel(4 + i, 3));
  }
  for (int i = 0; i < 8; ++i) player().AddBall();
  Step();
  Drag(Vector3(0.6f, 2.5f, 0), 6, false);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
  if (const char* out = std::getenv("VOLLEYRA_PLAY_SHOT")) renderer.SaveScreenshot(out);

  // Bricks: bright and saturated, away from the number in their middle.
  for (Cell* c : bricks) {
    const Vector3 p = c->transform()->position() + Vector3(0.36f, 0.36f, 0) * gm().stepX;
    const Pixel px = At(rgba, w, h, p);
    EXPECT_GT(px.max(), 180) << "count " << c->_count;
    EXPECT_GT(px.max() - px.min(), 90) << "count " << c->_count;
  }
  // The numbers are drawn light on the brick.
  const Pixel number = At(rgba, w, h, bricks[0]->label()->transform()->position());
  EXPECT_GT(number.min(), 150);
  // The field between the walls is dark.
  const Pixel field = At(rgba, w, h, Vector3(0, launcherY() + 1.5f * gm().stepX, 0));
  EXPECT_LT(field.max(), 70);
  // The tenth dot of the aim sits at the tip of the drag (the rest reach on into the board), drawn light.
  ASSERT_GE(player().dots().size(), 10u);
  const Pixel tip = At(rgba, w, h, player().dots()[9]->transform()->position());
  EXPECT_GT(tip.min(), 150);
}

}  // namespace
}  // namespace playtest
