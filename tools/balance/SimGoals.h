#pragma once
// The designer's goals for the curve (assets/config/balance-goals.json): named players (a bot and
// its aim error) and, per player and range of levels, the bands the figures of a sweep must fall
// in. Checking a sweep gives every goal met or missed, with its figure and a 95 % interval.
#include <string>
#include <vector>

#include "SimSummary.h"

namespace volleyra_sim {

struct GoalPlayer {
  std::string name, bot;
  float aimError = 0;
};

struct Goal {
  enum class Kind { WinRate, TurnsMedian, LargestStep, LongestPlateau, EarlyLosses, Survival };
  Kind kind = Kind::WinRate;
  std::string player;
  int from = 0, to = 0;      // story levels (0, 0 for Survival)
  double lo = 0, hi = 0;     // a band: win rate or turns; LargestStep, LongestPlateau, EarlyLosses: hi only
  double tolerance = 0;      // LongestPlateau: medians within this many turns count as the same
  int byTurn = 0;            // EarlyLosses: a loss on this turn or before is early
  double share = 0;          // Survival: the share of runs inside [lo, hi] turns, at least
  std::string Describe() const;
};

struct GoalResult {
  const Goal* goal = nullptr;
  bool measured = false;  // the sweep played this player and these levels
  bool met = false;
  double value = 0, lo = 0, hi = 0;  // the figure and its 95 % interval (lo == hi: none)
  std::string where;                 // the level or levels the figure comes from
  std::string Line() const;          // "met   casual: ... : 0.97 [0.93, 0.99] at level 3"
};

class SimGoals {
 public:
  // Reads and checks a goals file (schema "balance-goals"); false with `error` set.
  static bool Load(const std::string& path, SimGoals& out, std::string& error);
  std::vector<GoalResult> Check(const std::vector<FightRow>& rows) const;

  const std::vector<GoalPlayer>& players() const { return players_; }
  const std::vector<Goal>& goals() const { return goals_; }
  // Fights per level and player a check plays (0: the file names none).
  long long seeds() const { return seeds_; }
  const GoalPlayer* Player(const std::string& name) const;
  // The story levels and whether Survival is played by any goal of `player`.
  void Needs(const std::string& player, std::vector<int>& levels, bool& survival) const;

  // Longest run of neighbouring levels whose values all lie within `tolerance` of each other.
  static int LongestPlateau(const std::vector<double>& values, double tolerance, size_t& start);
  // The 95 % interval of the median of n sorted values, from order statistics.
  static void MedianInterval(std::vector<double> values, double& lo, double& hi);

 private:
  std::vector<GoalPlayer> players_;
  std::vector<Goal> goals_;
  long long seeds_ = 0;
};

}  // namespace volleyra_sim
