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
  columns_ = rows_ = 0;
  start_.clear();
  entries_.clear();
  boxes_.clear();
  if (boxes.empty() || boxes.size() > UINT16_MAX || !(cell > 0)) return;
  float lx = boxes[0].xMin(), ly = boxes[0].yMin(), hx = boxes[0].xMax(), hy = boxes[0].yMax();
  for (const platform::Rect& b : boxes) {
    lx = std::min(lx, b.xMin()), ly = std::min(ly, b.yMin());
    hx = std::max(hx, b.xMax()), hy = std::max(hy, b.yMax());
  }
  if (!std::isfinite(lx) || !std::isfinite(ly) || !std::isfinite(hx) || !std::isfinite(hy)) return;
  cell_ = std::max({cell, (hx - lx) / kMaxSide, (hy - ly) / kMaxSide});
  inv_ = 1.0f / cell_;
  x0_ = lx - kMargin;
  y0_ = ly - kMargin;
  columns_ = static_cast<int>(std::ceil((hx - lx + 2 * kMargin) / cell_)) + 1;
  rows_ = static_cast<int>(std::ceil((hy - ly + 2 * kMargin) / cell_)) + 1;
  auto column = [&](float x) { return std::clamp(static_cast<int>(std::floor((x - x0_) * inv_)), 0, columns_ - 1); };
  auto row = [&](float y) { return std::clamp(static_cast<int>(std::floor((y - y0_) * inv_)), 0, rows_ - 1); };
  for (const platform::Rect& b : boxes)
    boxes_.push_back({b.xMin() - kMargin, b.yMin() - kMargin, b.width + 2 * kMargin, b.height + 2 * kMargin});
  // Two passes: count each cell's colliders, then place them.
  start_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
      entries_.resize(start_.back());
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      const platform::Rect& b = boxes[i];
      const int c0 = column(b.xMin() - kMargin), c1 = column(b.xMax() + kMargin);
      const int r0 = row(b.yMin() - kMargin), r1 = row(b.yMax() + kMargin);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          const size_t at = static_cast<size_t>(r) * columns_ + c;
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
  if (columns_ == 0) return 0;
  const float fx0 = std::floor((lo.x - x0_) * inv_), fx1 = std::floor((hi.x - x0_) * inv_);
  const float fy0 = std::floor((lo.y - y0_) * inv_), fy1 = std::floor((hi.y - y0_) * inv_);
  if (!(fx0 <= fx1 && fy0 <= fy1)) return -1;  // not a number
  // Every box lies inside the grid, so cells past its edge hold nothing.
  if (fx1 < 0 || fy1 < 0 || fx0 >= columns_ || fy0 >= rows_) return 0;
  const int c0 = static_cast<int>(std::max(fx0, 0.0f)), c1 = static_cast<int>(std::min<float>(fx1, columns_ - 1));
  const int r0 = static_cast<int>(std::max(fy0, 0.0f)), r1 = static_cast<int>(std::min<float>(fy1, rows_ - 1));
  int n = 0;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const size_t at = static_cast<size_t>(r) * columns_ + c;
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
