#include "bot_clear_space.h"

#include <algorithm>
#include <cmath>

namespace volleyra_app {

namespace {
// Wider than any rounding between a collider's box and its shape's own ray test.
constexpr float kMargin = 0.05f;
}  // namespace

void ClearSpace::Build(const std::vector<platform::Rect>& boxes, float cell) {
  columns_ = rows_ = 0;
  sums_.clear();
  if (boxes.empty() || !(cell > 0)) return;
  float lx = boxes[0].xMin(), ly = boxes[0].yMin(), hx = boxes[0].xMax(), hy = boxes[0].yMax();
  for (const platform::Rect& b : boxes) {
    lx = std::min(lx, b.xMin()), ly = std::min(ly, b.yMin());
    hx = std::max(hx, b.xMax()), hy = std::max(hy, b.yMax());
  }
  if (!std::isfinite(lx) || !std::isfinite(ly) || !std::isfinite(hx) || !std::isfinite(hy)) return;
  constexpr int kMaxSide = 1024;
  cell_ = std::max({cell, (hx - lx) / kMaxSide, (hy - ly) / kMaxSide});
  inv_ = 1.0f / cell_;
  x0_ = lx - kMargin;
  y0_ = ly - kMargin;
  columns_ = static_cast<int>(std::ceil((hx - lx + 2 * kMargin) / cell_)) + 1;
  rows_ = static_cast<int>(std::ceil((hy - ly + 2 * kMargin) / cell_)) + 1;
  std::vector<uint8_t> marked(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
  auto column = [&](float x) { return std::clamp(static_cast<int>(std::floor((x - x0_) * inv_)), 0, columns_ - 1); };
  auto row = [&](float y) { return std::clamp(static_cast<int>(std::floor((y - y0_) * inv_)), 0, rows_ - 1); };
  for (const platform::Rect& b : boxes) {
    const int c0 = column(b.xMin() - kMargin), c1 = column(b.xMax() + kMargin);
    const int r0 = row(b.yMin() - kMargin), r1 = row(b.yMax() + kMargin);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) marked[static_cast<size_t>(r) * columns_ + c] = 1;
  }
  const size_t stride = static_cast<size_t>(columns_) + 1;
  sums_.assign(stride * (static_cast<size_t>(rows_) + 1), 0);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      sums_[(r + 1) * stride + c + 1] = marked[static_cast<size_t>(r) * columns_ + c] + sums_[r * stride + c + 1] +
                                        sums_[(r + 1) * stride + c] - sums_[r * stride + c];
}

bool ClearSpace::Clear(platform::Vector2 origin, float reach) const {
  return ClearBox({origin.x - reach, origin.y - reach}, {origin.x + reach, origin.y + reach});
}

bool ClearSpace::ClearBox(platform::Vector2 lo, platform::Vector2 hi) const {
  if (columns_ == 0) return false;
  const float fx0 = std::floor((lo.x - x0_) * inv_), fx1 = std::floor((hi.x - x0_) * inv_);
  const float fy0 = std::floor((lo.y - y0_) * inv_), fy1 = std::floor((hi.y - y0_) * inv_);
  // Not a number, or past the marked area: nothing known.
  if (!(fx0 >= 0 && fy0 >= 0 && fx1 < columns_ && fy1 < rows_)) return false;
  const size_t c0 = static_cast<size_t>(fx0), c1 = static_cast<size_t>(fx1) + 1;
  const size_t r0 = static_cast<size_t>(fy0), r1 = static_cast<size_t>(fy1) + 1;
  const size_t stride = static_cast<size_t>(columns_) + 1;
  return sums_[r1 * stride + c1] - sums_[r0 * stride + c1] - sums_[r1 * stride + c0] + sums_[r0 * stride + c0] == 0;
}

}  // namespace volleyra_app
