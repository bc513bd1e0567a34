#include "bot_search.h"

#include <cmath>

#include "platform/core/math.h"

namespace volleyra_app {

platform::Vector2 BotSearch::Direction(float degrees) {
  const float rad = degrees * platform::Mathf::Deg2Rad;
  return {std::cos(rad), std::sin(rad)};
}

double BotSearch::Score(const ReplayResult& r) {
  // An extra ball pays off every later turn, so it weighs like a few broken bricks; the other
  // pickups and raw damage only break ties between similar volleys.
  const double progress = 8.0 * r.bricksBroken + 8.0 * r.specialsSetOff + 20.0 * r.addBalls +
                          3.0 * (r.pickups - r.addBalls) + r.damage;
  return (r.win ? 1e9 : 0) + (r.safe ? 1e6 : 0) + (r.landed ? 0 : -1e3) + progress;
}

SearchChoice BotSearch::Choose(const ReplayBoard& board) {
  SearchChoice best;
  double bestScore = -1e18;
  auto tryAngle = [&](float a) {
    ReplayResult r = BotReplay::Fly(board, Direction(a));
    ++best.replays;
    const double s = Score(r);
    // Ties go to the angle nearer straight up: it keeps the launcher near the middle.
    if (s > bestScore || (s == bestScore && std::fabs(a - 90) < std::fabs(best.angle - 90))) {
      bestScore = s;
      best.angle = a;
      best.result = std::move(r);
    }
  };
  for (float a = kMinAngle; a <= kMaxAngle + 1e-3f; a += kCoarseStep) tryAngle(a);
  const float centre = best.angle;
  for (float d = -kCoarseStep + kFineStep; d < kCoarseStep - 1e-3f; d += kFineStep) {
    const float a = centre + d;
    if (d != 0 && a >= kMinAngle && a <= kMaxAngle) tryAngle(a);
  }
  return best;
}

}  // namespace volleyra_app
