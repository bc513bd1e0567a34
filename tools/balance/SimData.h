#pragma once
// The designer data one simulator run plays with: the shipped assets/config, the files of a second
// folder merged over them, then single values set from the command line ("levels.StartHealth=12",
// "difficulty.DifficultyByLevels.0.addBallProbability=1.3"). Written to a scratch folder the fights
// load from, so the game reads it through its ordinary loaders and their checks.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace volleyra_sim {

class SimData {
 public:
  // Builds the folder; on a bad override or unreadable file returns false with `error` set.
  static bool Prepare(const std::string& baseDir, const std::string& overlayDir, const std::vector<std::string>& sets,
                      const std::string& outDir, std::string& error);
};

// One designer file read and parsed; false with a message naming the file when it cannot be.
bool ReadJson(const std::string& path, nlohmann::json& out, std::string& error);


}  // namespace volleyra_sim
