#pragma once
// Where the designer's files are read from: the build's assets folder, or another folder of the
// same layout given with --assets (a designer's variant, or a test's hostile copy). The schemas
// always come from the build, so a variant cannot loosen its own checks.
#include <string>
#include <vector>

namespace platform {

class Assets {
 public:
  static const std::string& Directory();
  static void SetDirectory(std::string directory);
  // `relative` inside the current folder, e.g. "config/board.json".
  static std::string PathOf(const std::string& relative);
  // The build's own folders, whatever --assets says.
  static std::string BuiltInDirectory();
  static std::string SchemaDirectory();

  // Every designer file the game reads at start, relative to the assets folder.
  static const std::vector<std::string>& RequiredFiles();
  // The first required file that `directory` lacks, or "" when it has them all.
  static std::string FirstMissingFile(const std::string& directory);
};

}  // namespace platform
