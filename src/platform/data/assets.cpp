#include "platform/data/assets.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#ifndef VOLLEYRA_ASSETS_DIR
#define VOLLEYRA_ASSETS_DIR "assets"
#endif
#ifndef VOLLEYRA_ASSETS_BESIDE_PROGRAM
#define VOLLEYRA_ASSETS_BESIDE_PROGRAM "../share/volleyra"
#endif

namespace platform {
namespace {

#ifndef __EMSCRIPTEN__  // a page's files are packed into it: no program folder to look beside
// Beside the program, where `cmake --install` and the package put the assets.
constexpr const char* kBesideProgram = VOLLEYRA_ASSETS_BESIDE_PROGRAM;
#endif
// A folder counts as the game's own when it holds this file.
constexpr const char* kMarker = "config/board.json";

bool HasMarker(const std::string& dir) {
  struct stat st {};
  return !dir.empty() && ::stat((dir + "/" + kMarker).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

#ifndef __EMSCRIPTEN__
std::string ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}
#endif

// The first place that has the files; when none has, the first place, so that what fails to load
// names where an installed game keeps them.
std::string FindBuiltIn() {
#ifdef __EMSCRIPTEN__
  return VOLLEYRA_ASSETS_DIR;  // packed into the page's data file
#else
  const std::vector<std::string> dirs = Assets::SearchedDirectories();
  for (const std::string& dir : dirs)
    if (HasMarker(dir)) return dir;
  return dirs.front();
#endif
}

std::string& Current() {
  static std::string dir = Assets::BuiltInDirectory();
  return dir;
}

}  // namespace

std::vector<std::string> Assets::SearchedDirectories() {
  std::vector<std::string> dirs;
#ifndef __EMSCRIPTEN__
  if (const std::string program = ProgramDirectory(); !program.empty())
    dirs.push_back((std::filesystem::path(program) / kBesideProgram).lexically_normal().string());
#endif
  dirs.push_back(VOLLEYRA_ASSETS_DIR);
  return dirs;
}

const std::string& Assets::BuiltInDirectory() {
  static const std::string dir = FindBuiltIn();
  return dir;
}

const std::string& Assets::Directory() { return Current(); }

void Assets::SetDirectory(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  Current() = directory.empty() ? BuiltInDirectory() : std::move(directory);
}

std::string Assets::PathOf(const std::string& relative) { return Current() + "/" + relative; }

bool Assets::HasGameFiles(const std::string& directory) { return HasMarker(directory); }

std::string Assets::SchemaDirectory() { return BuiltInDirectory() + "/schema"; }

const std::vector<std::string>& Assets::RequiredFiles() {
  // Whatever JSON the game ships, folder by folder; the schemas are the game's own business.
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    std::error_code ec;
    const std::filesystem::path root(BuiltInDirectory());
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const std::filesystem::path rel = it->path().lexically_relative(root);
      if (rel.empty() || *rel.begin() == "schema") continue;
      if (it->is_regular_file(ec) && it->path().extension() == ".json") out.push_back(rel.generic_string());
    }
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
