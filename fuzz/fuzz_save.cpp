// The save loader: any bytes load (what cannot be read is set aside), and what the game then
// writes loads back the same.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/Utils.h"
#include "support.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starts a game's store over `dir`, holds it to the game's keys, writes it and returns the file.
std::string LoadAndWrite(const std::string& dir) {
  platform::EngineConfig config;
  config.headless = true;
  config.dataDir = dir;
  platform::Engine engine(config);
  auto& store = engine.Service<platform::PrefsStore>();
  store.Keep(Corvane::Volleyra::Utils::SavedKeys());
  // A change the game would make, so that the file is written even when nothing was mended.
  const int rated = store.GetInt("ISRATED", 0);
  store.DeleteKey("ISRATED");
  store.SetInt("ISRATED", rated);
  store.Save();
  if (!store.WaitForWrites()) std::abort();
  return Read(dir + "/" + platform::PrefsStore::kFileName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string& dir = fuzz::ScratchDir("save");
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
  fuzz::WriteInput(dir, platform::PrefsStore::kFileName, data, size);
  const std::string first = LoadAndWrite(dir);
  const std::string second = LoadAndWrite(dir);
  if (first != second) std::abort();
  return 0;
}
