#pragma once
// A flat grid of the board's colliders for the replays' ray casts. The board does not move while a
// turn's volleys are replayed, so the grid is built once per turn and a short ray asks only the few
// colliders whose boxes lie near it, instead of walking the physics trees. The colliders it names
// are then tested with the physics world's own shape test, so the hits are the ones a real cast
// finds; only the broad phase differs.
#include <cstdint>
#include <vector>

#include "bot_board_grid.h"
#include "platform/core/math.h"

namespace volleyra_app {

class RayGrid {
 public:
  // Box `i` belongs to collider `i` of the caller's list; `cell` is the spacing in world units.
  void Build(const std::vector<platform::Rect>& boxes, float cell);
  // Writes the colliders whose box (with a margin wider than any rounding) meets the box from
  // `lo` to `hi`, each once, and returns how many; -1 when more than `capacity` or when a corner is
  // not a number (ask the physics world then).
  int Near(platform::Vector2 lo, platform::Vector2 hi, uint16_t* out, int capacity) const;
  bool empty() const { return grid_.columns == 0; }

 private:
  BoardGrid grid_;
  std::vector<uint32_t> start_;   // cell c's colliders are entries_[start_[c] .. start_[c + 1])
  std::vector<uint16_t> entries_;
  std::vector<platform::Rect> boxes_;  // with the margin
};

}  // namespace volleyra_app
