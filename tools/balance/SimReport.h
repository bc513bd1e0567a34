#pragma once
// The designer's page for a run folder: runs plot.py over its CSVs (PNG plots next to them, the
// goals drawn in) and writes report.html with each goal met or missed, the plots and the summary.
#include <string>

#include "SimGoals.h"

namespace volleyra_sim {

class SimReport {
 public:
  // The goals are the run's own (its goals.json) when it has them, else `goals`.
  static bool Write(const std::string& runDir, const SimGoals& goals, std::string& error);
};

}  // namespace volleyra_sim
