#pragma once
// Where on the board a short ray can meet nothing at all. The replays fly every ball of every
// tried volley with a ray cast per step, and most of those steps are in open space; this map of
// the colliders' boxes answers "nothing there" without walking the physics trees, and only rays
// that come near a box are cast for real. The answer is exact: a box is marked on every cell it
// touches (with a margin), and a ray is skipped only when every cell its square reach covers is
// clear.
#include <cstdint>
#include <vector>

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
  bool empty() const { return columns_ == 0; }

 private:
  float x0_ = 0, y0_ = 0, cell_ = 1, inv_ = 1;  // inv_: cells per world unit
  int columns_ = 0, rows_ = 0;
  // Marked cells counted over the rectangle from the grid's corner to each cell (one extra row
  // and column of zeros), so any block of cells is four look-ups.
  std::vector<uint32_t> sums_;
};

}  // namespace volleyra_app
