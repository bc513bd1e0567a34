/*
 * Holds the process-wide assets folder that PathOf builds on, and tells whether some folder has
 * each JSON file that the build's own folder has. SetDirectory changes only the current folder, so
 * a path made by PathOf earlier keeps the old one. The schema folder and the list of required
 * files stay tied to the compiled-in path.
 */
#include "platform/data/assets.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#ifndef VOLLEYRA_ASSETS_DIR
#define VOLLEYRA_ASSETS_DIR "assets"
#endif

namespace platform {
namespace {
std::string& Current() {
  static std::string dir = VOLLEYRA_ASSETS_DIR;
  return dir;
}
}  // namespace

const std::string& Assets::Directory() { return Current(); }

// Trailing slashes go, so "variant//" is kept as "variant", while a lone "/" stays as the root. An
// empty string brings the built-in folder back.
void Assets::SetDirectory(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  Current() = directory.empty() ? std::string(VOLLEYRA_ASSETS_DIR) : std::move(directory);
}

std::string Assets::PathOf(const std::string& relative) { return Current() + "/" + relative; }

std::string Assets::BuiltInDirectory() { return VOLLEYRA_ASSETS_DIR; }

std::string Assets::SchemaDirectory() { return BuiltInDirectory() + "/schema"; }

const std::vector<std::string>& Assets::RequiredFiles() {
  // Whatever JSON the build ships, folder by folder; the schemas are the build's own business.
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    std::error_code ec;
    const std::filesystem::path root(VOLLEYRA_ASSETS_DIR);
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const std::filesystem::path rel = it->path().lexically_relative(root);
      // Only the first path component is compared, so "schema/board.json" is skipped while
      // "config/schema/x.json" would be listed.
      if (rel.empty() || *rel.begin() == "schema") continue;
      if (it->is_regular_file(ec) && it->path().extension() == ".json") out.push_back(rel.generic_string());
    }
    // Directory iteration has no fixed order; sorting makes FirstMissingFile name the same file on
    // each run.
    std::sort(out.begin(), out.end());
    return out;
  }();
  return files;
}

std::string Assets::FirstMissingFile(const std::string& directory) {
  for (const std::string& f : RequiredFiles()) {
    struct stat st {};
    const std::string path = directory + "/" + f;
    // A directory bearing the file's name counts as missing too.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return f;
  }
  return "";
}

}  // namespace platform
