#pragma once
// Where the designer's files are read from. The game's own folder is found beside the program (an
// installed or unpacked program: bin/../share/volleyra), else in the build tree it was built in; it
// is never the source tree, so a moved or installed program reads what it was shipped with.
// --assets gives another folder of the same layout (a designer's variant, or a test's hostile
// copy). The schemas always come from the game's own folder, so a variant cannot loosen its checks.
#include <string>
#include <vector>

namespace platform {

class Assets {
 public:
  static const std::string& Directory();
  static void SetDirectory(std::string directory);
  // `relative` inside the current folder, e.g. "config/board.json".
  static std::string PathOf(const std::string& relative);
  // The game's own folder, whatever --assets says.
  static const std::string& BuiltInDirectory();
  // Whether `directory` looks like an assets folder (it has the board's file).
  static bool HasGameFiles(const std::string& directory);
  static std::string SchemaDirectory();
  // The places looked in for the game's own folder, in order: for a message when none has it.
  static std::vector<std::string> SearchedDirectories();

  // Every designer file the game reads at start, relative to the assets folder.
  static const std::vector<std::string>& RequiredFiles();
  // The first required file that `directory` lacks, or "" when it has them all.
  static std::string FirstMissingFile(const std::string& directory);
};

}  // namespace platform
