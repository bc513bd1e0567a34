#pragma once
// What the balls of one replayed volley learn from each other. They all leave the launcher the same
// way, so a ball steps exactly where an earlier one stepped until the board has changed under it
// (a brick broken, a pickup taken) or its stuck clock nudges it. A ray cast depends only on where
// the ball is and where it heads, so what the earlier ball's ray met is kept, step by step, and a
// later ball standing exactly there (to the bit) reuses it. What the board has lost since is
// checked on every use, so the replay flies as it would with a cast on every step.
//
// The balls' paths form a tree: the first ball's, then at each step where some ball left a path,
// a branch of its own that the balls behind it can follow in turn. A step is quiet when its ray
// met nothing and the ball was near no pickup and not at the floor: nothing happens in it, so the
// next step of the path is where the ball will be, and a ball behind can pass a run of quiet steps
// without flying them one by one.
#include <cstdint>
#include <vector>

#include "board/BallStep.h"
#include "platform/physics/raycast_hit2d.h"

namespace volleyra_app {

// What one step's ray met, the colliders' own hits in no particular order.
struct RayAnswer {
  uint32_t begin = 0;  // into FlightMemo::hits
  uint16_t count = 0;
  bool askWorld = false;  // too many colliders near: the physics world's own cast decides
};

struct MemoHit {
  platform::RaycastHit2D hit;
  int item = -1;  // in the replay board's items, or -1 (walls, floor)
  Corvane::Volleyra::BallStep::Contact contact = Corvane::Volleyra::BallStep::Contact::Wall;
};

struct MemoStep {
  Corvane::Volleyra::BallMotion motion;  // after the step's move; the timer is not kept
  RayAnswer answer;
  bool near = true;  // near a pickup (taken or not) or the floor
  bool quiet() const { return answer.count == 0 && !answer.askWorld && !near; }
};

class FlightMemo {
 public:
  // A fresh volley of `balls`; buffers are kept from earlier volleys.
  void Reset(int balls);
  // The answer an earlier ball met at the `step`-th step of its flight standing exactly at `m`, or
  // null; a ball that gets null works out the answer and records it at once.
  const MemoStep* Find(int ball, int step, const Corvane::Volleyra::BallMotion& m);
  void Record(int ball, int step, const MemoStep& s);
  // The `step`-th step of the ball's path if some ball has flown it (the ball is on the path up to
  // there), else null.
  const MemoStep* Recorded(int ball, int step) const;

  std::vector<MemoHit> hits;  // every answer's hits

 private:
  struct Path {
    int from = 0;  // the flight step of nodes[0]
    int firstBranch = -1, nextBranch = -1;
    std::vector<MemoStep> nodes;
  };
  static bool Same(const Corvane::Volleyra::BallMotion& a, const Corvane::Volleyra::BallMotion& b);
  int NewPath(int from);

  std::vector<Path> paths_;
  size_t used_ = 0;
  std::vector<int> on_;  // each ball's path
};

inline const MemoStep* FlightMemo::Recorded(int ball, int step) const {
  const Path& p = paths_[static_cast<size_t>(on_[static_cast<size_t>(ball)])];
  const size_t i = static_cast<size_t>(step - p.from);
  return i < p.nodes.size() ? &p.nodes[i] : nullptr;
}

}  // namespace volleyra_app
