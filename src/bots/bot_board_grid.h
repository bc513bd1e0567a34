#pragma once
// A square grid laid over a set of boxes on the board, with a margin round them: where it starts,
// its cell size and how many columns and rows it has. The replays' open-space map and ray grid
// both index their cells through it.
#include <vector>

#include "platform/core/math.h"

namespace volleyra_app {

struct BoardGrid {
  float x0 = 0, y0 = 0, cell = 1, inv = 1;  // inv: cells per world unit
  int columns = 0, rows = 0;

  // Covers the boxes with cells of at least `spacing`, widened so neither side passes `maxSide`
  // cells. False, with no cells, when a box is not finite.
  bool Fit(const std::vector<platform::Rect>& boxes, float spacing, float margin, int maxSide);
  // The cell column or row a coordinate falls in, clamped to the grid.
  int Column(float x) const;
  int Row(float y) const;
};

}  // namespace volleyra_app
