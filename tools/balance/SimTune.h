#pragma once
// The tuner: searches the designer values that shape the curve (the two numbers of the level
// health formula, each level's difficulty row, Survival's row and how fast its numbers
// accelerate) until a sweep meets the goals, then checks the result on seeds it never saw.
//
// The method, in short: every fight is one level, so the levels are tuned side by side. The
// health formula comes first: within a stretch of levels that shares a line of it, a fight grows
// by StepHealth over the bricks a turn per level, so the plateau goal sets StepHealth, and
// StartHealth is the one that brings the levels whose length a goal pins nearest to their band.
// Each level's targets follow: its length where the formula puts it (clamped into a pinned
// band), its win rate on straight lines between the levels a goal pins. Then each round plays
// all levels on the same seeds (common random numbers: a change of the data, not of the luck,
// moves the figures) and moves each level's two knobs, the share of bricks in a line (sets the
// length) and the add-ball weight (sets the win rate), by a damped step toward its targets, the
// steps smoothed over neighbouring levels so one level's noise does not shape the curve. Early
// losses are met by a search over notches of number growth past the first five levels (the
// numbers grow faster, the add-ball weight rises to match, so the player has more balls when the
// first lines come down; a notch that brings the losses earlier again is taken back); Survival by a bounded search over its add-ball weight (where the runs end) and
// the turns between raises of its growth (how spread they are). Every round is reported; the
// round that misses the goals by least is kept.
#include <string>
#include <vector>

#include "SimGoals.h"

namespace volleyra_sim {

struct TuneOptions {
  std::string goalsPath, dataDir, outDir;
  std::vector<std::string> sets;
  int jobs = 8;
  long long seeds = 40, firstSeed = 700001;            // the tuning seeds, the same every round
  long long checkSeeds = 120, checkFirstSeed = 900001;  // fresh seeds for the result
  int rounds = 8;
  long long maxMinutes = 30;
};

class SimTune {
 public:
  // Writes DIR/data (designer files for --data), DIR/tune.txt (every round) and DIR/check (the
  // check on fresh seeds). `status` is 0 when the check met every goal, 3 when it missed one.
  static bool Run(const SimGoals& goals, const TuneOptions& options, int& status, std::string& error);

  // The pieces of the search, open to tests.
  // Linear interpolation of per-level targets between the levels that have one; `levels` long.
  static std::vector<double> Interpolate(const std::vector<double>& pinned, int levels);
  // [1 2 1] smoothing, ends folded in.
  static std::vector<double> Smooth(const std::vector<double>& v);
};

}  // namespace volleyra_sim
