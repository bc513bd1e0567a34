/*
 * Gives the fuzz targets a folder of their own, puts each input there as a file for loaders that
 * take a path, and quiets the log.
 */
#include "support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace fuzz {

const std::string& ScratchDir(const std::string& name) {
  // Filled by the first call only: a later call with another name in the same process returns the
  // first folder.
  static const std::string dir = [&] {
    std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("volleyra-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return dir;
}

std::string WriteInput(const std::string& dir, const std::string& file, const uint8_t* data, size_t size) {
  const std::string path = dir + "/" + file;
  // The unnamed stream closes at the end of this statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return path;
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::Debug::SetEchoToStderr(false);
}

}  // namespace fuzz
