#include "bot_search.h"

#include <algorithm>
#include <array>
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

namespace {

// Ties go to the angle nearer straight up: it keeps the launcher near the middle.
bool Better(double score, float angle, double bestScore, float bestAngle) {
  return score > bestScore || (score == bestScore && std::fabs(angle - 90) < std::fabs(bestAngle - 90));
}

}  // namespace

SearchChoice BotSearch::Choose(const ReplayBoard& board) {
  SearchChoice best;
  // The sweeps fly a scout: the volley's first balls alone.
  ReplayBoard scout = board;
  scout.balls = std::min(board.balls, kScoutBalls);
  if (scout.ballTimers.size() > static_cast<size_t>(scout.balls)) scout.ballTimers.resize(static_cast<size_t>(scout.balls));
  struct Candidate {
    double score;
    float angle;
  };
  // The best few, best first.
  std::array<Candidate, kFinalists> top{};
  int kept = 0;
  auto keep = [&](float a) {
    const double s = Score(BotReplay::Fly(scout, Direction(a)));
    ++best.replays;
    int at = kept;
    while (at > 0 && Better(s, a, top[static_cast<size_t>(at - 1)].score, top[static_cast<size_t>(at - 1)].angle)) --at;
    if (at >= kFinalists) return;
    for (int j = std::min(kept, kFinalists - 1); j > at; --j) top[static_cast<size_t>(j)] = top[static_cast<size_t>(j - 1)];
    top[static_cast<size_t>(at)] = {s, a};
    kept = std::min(kept + 1, kFinalists);
  };
  for (float a = kMinAngle; a <= kMaxAngle + 1e-3f; a += kCoarseStep) keep(a);
  // Closer in round the coarse finalists, still with the scout.
  const std::array<Candidate, kFinalists> coarse = top;
  const int coarseKept = std::min(kept, kCloseIn);
  for (int i = 0; i < coarseKept; ++i)
    for (float d = -kCoarseStep + kFineStep; d < kCoarseStep - 1e-3f; d += kFineStep) {
      const float a = coarse[static_cast<size_t>(i)].angle + d;
      if (std::fabs(d) > 1e-4f && a >= kMinAngle && a <= kMaxAngle) keep(a);
    }
  // The finalists flown with the whole volley decide, and the whole volley closes in round the best.
  double bestScore = -1e18;
  auto tryWhole = [&](float a) {
    ReplayResult r = BotReplay::Fly(board, Direction(a));
    ++best.replays;
    const double s = Score(r);
    if (Better(s, a, bestScore, best.angle)) {
      bestScore = s;
      best.angle = a;
      best.result = std::move(r);
    }
  };
  for (int i = 0; i < kept; ++i) tryWhole(top[static_cast<size_t>(i)].angle);
  const float centre = best.angle;
  for (float d : {-2 * kFineStep, -kFineStep, kFineStep, 2 * kFineStep})
    if (centre + d >= kMinAngle && centre + d <= kMaxAngle) tryWhole(centre + d);
  return best;
}

}  // namespace volleyra_app
