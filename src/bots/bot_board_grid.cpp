/*
 * Sizes a square grid around a set of boxes and maps coordinates to its cells; Fit has to succeed
 * before Column or Row is called, since with no cells their clamp has no valid range.
 */
#include "bot_board_grid.h"

#include <algorithm>
#include <cmath>

namespace volleyra_app {

bool BoardGrid::Fit(const std::vector<platform::Rect>& boxes, float spacing, float margin, int maxSide) {
  columns = rows = 0;
  if (boxes.empty()) return false;
  float lx = boxes[0].xMin(), ly = boxes[0].yMin(), hx = boxes[0].xMax(), hy = boxes[0].yMax();
  for (const platform::Rect& b : boxes) {
    lx = std::min(lx, b.xMin()), ly = std::min(ly, b.yMin());
    hx = std::max(hx, b.xMax()), hy = std::max(hy, b.yMax());
  }
  if (!std::isfinite(lx) || !std::isfinite(ly) || !std::isfinite(hx) || !std::isfinite(hy)) return false;
  const float side = static_cast<float>(maxSide);
  cell = std::max({spacing, (hx - lx) / side, (hy - ly) / side});
  inv = 1.0f / cell;
  x0 = lx - margin;
  y0 = ly - margin;
  // The extra column keeps the far edge inside: with width 10, cell 1 and no margin, x = 10 falls
  // in column 10, the eleventh.
  columns = static_cast<int>(std::ceil((hx - lx + 2 * margin) / cell)) + 1;
  rows = static_cast<int>(std::ceil((hy - ly + 2 * margin) / cell)) + 1;
  return true;
}

int BoardGrid::Column(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - x0) * inv)), 0, columns - 1);
}

int BoardGrid::Row(float y) const {
  return std::clamp(static_cast<int>(std::floor((y - y0) * inv)), 0, rows - 1);
}

}  // namespace volleyra_app
