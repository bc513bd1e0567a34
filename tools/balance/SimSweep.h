#pragma once
// A sweep: the list of fights a run plays (players × levels × seeds, always in that order), played
// by worker processes, one slice of it when the sweep is split into shards for several machines.
#include <string>
#include <vector>

#include "SimFight.h"
#include "SimSummary.h"

namespace volleyra_sim {

struct Shard {
  int index = 1, count = 1;  // "K/N": the K-th of N slices, 1-based
  // Every N-th fight from the K-th on: long and short fights spread evenly over the slices.
  bool Holds(size_t fight) const { return static_cast<int>(fight % static_cast<size_t>(count)) == index - 1; }
  static bool Parse(const std::string& text, Shard& out);
};

class SimSweep {
 public:
  static std::vector<FightSpec> Fights(const std::vector<std::string>& bots, const std::vector<float>& aims,
                                       const std::vector<int>& levels, long long seeds, long long firstSeed,
                                       bool skills);
  // Plays the fights with `jobs` worker processes; `rows` comes back in the order of `fights`.
  // `progress` draws the bar on standard error.
  static bool Play(const std::vector<FightSpec>& fights, const std::string& configDir, long long maxFrames, int jobs,
                   bool progress, std::vector<FightRow>& rows, std::string& error);
  // runs.csv and summary.csv of these rows into `dir`.
  static bool Write(const std::string& dir, const std::vector<FightRow>& rows, std::string& error);
  // The rows of a runs.csv.
  static bool Read(const std::string& path, std::vector<FightRow>& rows, std::string& error);
  // Joins the folders of the N shards of one sweep into `dir`, the files a single run writes.
  static bool Merge(const std::vector<std::string>& shardDirs, const std::string& dir, std::string& error);
};

}  // namespace volleyra_sim
