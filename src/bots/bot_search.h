#pragma once
// The searching player: tries aim angles on a replay of the whole volley (a coarse sweep over every
// allowed angle, then a fine one around the best) and keeps the angle whose volley scores best:
// a win first, then no brick left to reach the bottom line, then bricks broken, damage and pickups.
#include "bot_replay.h"

namespace volleyra_app {

struct SearchChoice {
  float angle = 90;  // degrees above the launcher line, counter-clockwise from +x
  ReplayResult result;
  int replays = 0;
};

class BotSearch {
 public:
  // The launcher refuses aims flatter than 80 degrees from straight up; keep clear of the edge.
  static constexpr float kMinAngle = 10.5f;
  static constexpr float kMaxAngle = 180.0f - kMinAngle;
  static constexpr float kCoarseStep = 2.0f;
  static constexpr float kFineStep = 0.4f;

  static SearchChoice Choose(const ReplayBoard& board);
  // Higher is better; lexicographic in the order above.
  static double Score(const ReplayResult& r);
  static platform::Vector2 Direction(float degrees);
};

}  // namespace volleyra_app
