#include "bot_ray_grid.h"

#include <algorithm>
#include <cmath>

namespace volleyra_app {

namespace {
// Wider than any rounding between a collider's box and its shape's own ray test.
constexpr float kMargin = 0.05f;
constexpr int kMaxSide = 256;
}  // namespace

void RayGrid::Build(const std::vector<platform::Rect>& boxes, float cell) {
  grid_.columns = grid_.rows = 0;
  start_.clear();
  entries_.clear();
  boxes_.clear();
  if (boxes.size() > UINT16_MAX || !(cell > 0) || !grid_.Fit(boxes, cell, kMargin, kMaxSide)) return;
  for (const platform::Rect& b : boxes)
    boxes_.push_back({b.xMin() - kMargin, b.yMin() - kMargin, b.width + 2 * kMargin, b.height + 2 * kMargin});
  // Two passes: count each cell's colliders, then place them.
  start_.assign(static_cast<size_t>(grid_.columns) * grid_.rows + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
      entries_.resize(start_.back());
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      const platform::Rect& b = boxes[i];
      const int c0 = grid_.Column(b.xMin() - kMargin), c1 = grid_.Column(b.xMax() + kMargin);
      const int r0 = grid_.Row(b.yMin() - kMargin), r1 = grid_.Row(b.yMax() + kMargin);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          const size_t at = static_cast<size_t>(r) * grid_.columns + c;
          if (pass == 0) ++start_[at + 1];
          else entries_[start_[at]++] = static_cast<uint16_t>(i);
        }
    }
  }
  // The placing pass moved every start to the next cell's; shift them back.
  for (size_t c = start_.size() - 1; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
}

int RayGrid::Near(platform::Vector2 lo, platform::Vector2 hi, uint16_t* out, int capacity) const {
  if (grid_.columns == 0) return 0;
  const float fx0 = std::floor((lo.x - grid_.x0) * grid_.inv), fx1 = std::floor((hi.x - grid_.x0) * grid_.inv);
  const float fy0 = std::floor((lo.y - grid_.y0) * grid_.inv), fy1 = std::floor((hi.y - grid_.y0) * grid_.inv);
  if (!(fx0 <= fx1 && fy0 <= fy1)) return -1;  // not a number
  // Every box lies inside the grid, so cells past its edge hold nothing.
  if (fx1 < 0 || fy1 < 0 || fx0 >= grid_.columns || fy0 >= grid_.rows) return 0;
  const int c0 = static_cast<int>(std::max(fx0, 0.0f)), c1 = static_cast<int>(std::min<float>(fx1, grid_.columns - 1));
  const int r0 = static_cast<int>(std::max(fy0, 0.0f)), r1 = static_cast<int>(std::min<float>(fy1, grid_.rows - 1));
  int n = 0;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const size_t at = static_cast<size_t>(r) * grid_.columns + c;
      for (uint32_t k = start_[at]; k < start_[at + 1]; ++k) {
        const uint16_t i = entries_[k];
        const platform::Rect& b = boxes_[i];
        if (b.xMin() > hi.x || b.xMax() < lo.x || b.yMin() > hi.y || b.yMax() < lo.y) continue;
        if (std::find(out, out + n, i) != out + n) continue;
        if (n == capacity) return -1;
        out[n++] = i;
      }
    }
  return n;
}

}  // namespace volleyra_app
