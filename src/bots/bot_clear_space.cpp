/*
 * Marks the grid cells that the boxes touch and turns the marks into running sums, which the
 * queries read to tell whether a block of cells is empty. Build has to run again whenever the
 * boxes change, and after a build that fails the queries answer false.
 */
#include "bot_clear_space.h"

#include <algorithm>
#include <cmath>

namespace volleyra_app {

namespace {
// Wider than any rounding between a collider's box and its shape's own ray test.
constexpr float kMargin = 0.05f;
}  // namespace

void ClearSpace::Build(const std::vector<platform::Rect>& boxes, float cell) {
  grid_.columns = grid_.rows = 0;
  sums_.clear();
  constexpr int kMaxSide = 1024;
  if (!(cell > 0) || !grid_.Fit(boxes, cell, kMargin, kMaxSide)) return;
  std::vector<uint8_t> marked(static_cast<size_t>(grid_.columns) * static_cast<size_t>(grid_.rows), 0);
  for (const platform::Rect& b : boxes) {
    const int c0 = grid_.Column(b.xMin() - kMargin), c1 = grid_.Column(b.xMax() + kMargin);
    const int r0 = grid_.Row(b.yMin() - kMargin), r1 = grid_.Row(b.yMax() + kMargin);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) marked[static_cast<size_t>(r) * grid_.columns + c] = 1;
  }
  const size_t stride = static_cast<size_t>(grid_.columns) + 1;
  sums_.assign(stride * (static_cast<size_t>(grid_.rows) + 1), 0);
  // Each sum takes its own mark, the sum above and the sum to the left, less the corner block that
  // both of those contain.
  for (int r = 0; r < grid_.rows; ++r)
    for (int c = 0; c < grid_.columns; ++c)
      sums_[(r + 1) * stride + c + 1] = marked[static_cast<size_t>(r) * grid_.columns + c] + sums_[r * stride + c + 1] +
                                        sums_[(r + 1) * stride + c] - sums_[r * stride + c];
}

bool ClearSpace::Clear(platform::Vector2 origin, float reach) const {
  return ClearBox({origin.x - reach, origin.y - reach}, {origin.x + reach, origin.y + reach});
}

bool ClearSpace::ClearBox(platform::Vector2 lo, platform::Vector2 hi) const {
  if (grid_.columns == 0) return false;
  // Kept as floats until the bounds test, since converting NaN or a huge value to an integer is
  // undefined. Column and Row are not used here because their clamp would make a point outside the
  // grid look like an edge cell.
  const float fx0 = std::floor((lo.x - grid_.x0) * grid_.inv), fx1 = std::floor((hi.x - grid_.x0) * grid_.inv);
  const float fy0 = std::floor((lo.y - grid_.y0) * grid_.inv), fy1 = std::floor((hi.y - grid_.y0) * grid_.inv);
  // Not a number, or past the marked area: nothing known.
  if (!(fx0 >= 0 && fy0 >= 0 && fx1 < grid_.columns && fy1 < grid_.rows)) return false;
  const size_t c0 = static_cast<size_t>(fx0), c1 = static_cast<size_t>(fx1) + 1;
  const size_t r0 = static_cast<size_t>(fy0), r1 = static_cast<size_t>(fy1) + 1;
  const size_t stride = static_cast<size_t>(grid_.columns) + 1;
  // The unsigned subtraction may wrap midway, but the last addition brings it back to the true
  // count.
  return sums_[r1 * stride + c1] - sums_[r0 * stride + c1] - sums_[r1 * stride + c0] + sums_[r0 * stride + c0] == 0;
}

}  // namespace volleyra_app
