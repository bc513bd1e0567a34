#pragma once
// The searching player: tries aim angles on replays of the volley and keeps the angle whose volley
// scores best: a win first, then no brick left to reach the bottom line, then bricks broken, damage
// and pickups. Where a volley goes is set by its first balls (the others follow their path until
// the board has changed), so a coarse sweep over every allowed angle and a fine one round its best
// two fly those balls alone; the best few angles found are then flown with the whole volley, and
// the best of those is taken.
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
  // Balls flown in the sweeps; coarse angles closed in on; angles then flown with the whole volley.
  static constexpr int kScoutBalls = 3;
  static constexpr int kCloseIn = 2;
  static constexpr int kFinalists = 4;

  static SearchChoice Choose(const ReplayBoard& board);
  // Higher is better; lexicographic in the order above.
  static double Score(const ReplayResult& r);
  static platform::Vector2 Direction(float degrees);
};

}  // namespace volleyra_app
