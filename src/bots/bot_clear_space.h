#pragma once
// Where on the board a short ray can meet nothing at all. The replays fly every ball of every
// tried volley with a ray cast per step, and most of those steps are in open space; this map of
// the colliders' boxes answers "nothing there" without walking the physics trees, and only rays
// that come near a box are cast for real. The answer is exact: a box is marked on every cell it
// touches (with a margin), and a ray is skipped only when every cell its square reach covers is
// clear.
#include <cstdint>
#include <vector>

#include "bot_board_grid.h"
#include "platform/core/math.h"

namespace volleyra_app {

class ClearSpace {
 public:
  // Marks the boxes; `cell` is the grid's spacing in world units.
  void Build(const std::vector<platform::Rect>& boxes, float cell);
  // True when nothing within `reach` of `origin` (a square round it) is marked. Outside the
  // marked area's bounds nothing is known, so the answer there is false.
  bool Clear(platform::Vector2 origin, float reach) const;
  // True when nothing meets the box from `lo` to `hi`; the same rules.
  bool ClearBox(platform::Vector2 lo, platform::Vector2 hi) const;
  bool empty() const { return grid_.columns == 0; }

 private:
  BoardGrid grid_;
  // Marked cells counted over the rectangle from the grid's corner to each cell (one extra row
  // and column of zeros), so any block of cells is four look-ups.
  std::vector<uint32_t> sums_;
};

}  // namespace volleyra_app
