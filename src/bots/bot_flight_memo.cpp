#include "bot_flight_memo.h"

#include <cstring>

namespace volleyra_app {

using Corvane::Volleyra::BallMotion;

bool FlightMemo::Same(const BallMotion& a, const BallMotion& b) {
  // Bit for bit: a ray from a point that only compares equal (0 and -0) may not cast the same.
  return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
         std::memcmp(&a.direction, &b.direction, sizeof a.direction) == 0 &&
         std::memcmp(&a.speed, &b.speed, sizeof a.speed) == 0;
}

int FlightMemo::NewPath(int from) {
  if (used_ == paths_.size()) paths_.emplace_back();
  Path& p = paths_[used_];
  p.from = from;
  p.firstBranch = p.nextBranch = -1;
  p.nodes.clear();
  return static_cast<int>(used_++);
}

void FlightMemo::Reset(int balls) {
  hits.clear();
  used_ = 0;
  NewPath(0);
  on_.assign(static_cast<size_t>(balls), 0);
}

const MemoStep* FlightMemo::Find(int ball, int step, const BallMotion& m) {
  const int at = on_[static_cast<size_t>(ball)];
  const Path& p = paths_[static_cast<size_t>(at)];
  const size_t i = static_cast<size_t>(step - p.from);
  if (i >= p.nodes.size()) return nullptr;  // nobody has been this far on the path yet
  if (Same(p.nodes[i].motion, m)) return &p.nodes[i];
  for (int b = p.firstBranch; b >= 0; b = paths_[static_cast<size_t>(b)].nextBranch) {
    const Path& branch = paths_[static_cast<size_t>(b)];
    if (branch.from == step && Same(branch.nodes[0].motion, m)) {
      on_[static_cast<size_t>(ball)] = b;
      return &branch.nodes[0];
    }
  }
  return nullptr;
}

void FlightMemo::Record(int ball, int step, const MemoStep& s) {
  int at = on_[static_cast<size_t>(ball)];
  if (static_cast<size_t>(step - paths_[static_cast<size_t>(at)].from) < paths_[static_cast<size_t>(at)].nodes.size()) {
    // The ball leaves its path here: a branch of its own.
    const int b = NewPath(step);
    Path& parent = paths_[static_cast<size_t>(at)];
    paths_[static_cast<size_t>(b)].nextBranch = parent.firstBranch;
    parent.firstBranch = b;
    on_[static_cast<size_t>(ball)] = at = b;
  }
  paths_[static_cast<size_t>(at)].nodes.push_back(s);
}

}  // namespace volleyra_app
