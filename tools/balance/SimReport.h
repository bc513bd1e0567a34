#pragma once
// The designer's page for a run folder: runs plot.py over its CSVs (PNG plots next to them) and
// writes report.html with the plots, the summary table and the target flags.
#include <string>

namespace volleyra_sim {

class SimReport {
 public:
  static bool Write(const std::string& runDir, std::string& error);
};

}  // namespace volleyra_sim
