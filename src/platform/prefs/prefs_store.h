#pragma once
// The saved preferences of one engine: int and string entries kept in "prefs.json" in the data
// folder. Changes are written at the end of the frame in which they happen (and at once by Save()),
// always through a synced temporary file and a rename, so a crash leaves the old or the new file,
// never a broken one. The disk work happens on a writer thread so a save never stalls a frame.
// A file that cannot be read is moved aside, logged, and the game starts fresh.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/engine.h"
#include "platform/prefs/file_writer.h"

namespace platform {

class PrefsStore : public EngineService {
 public:
  static constexpr const char* kFileName = "prefs.json";

  enum class LoadResult { Fresh, Loaded, Recovered };

  explicit PrefsStore(Engine& engine);
  ~PrefsStore() override;  // writes what is still pending

  // Where stores created from now on keep their file (the --data-dir option). Same as
  // Application::SetPersistentDataPath.
  static void SetDataDirectory(std::string directory);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Hands pending changes to the writer now. A failed write is logged at the next frame's end
  // (or by WaitForWrites) and its changes become pending again, to be retried with the next
  // change or Save().
  void Save();
  // Blocks until everything saved so far is on disk; false if the newest write failed. For tests
  // and shutdown.
  bool WaitForWrites();

  bool HasPendingChanges() const { return dirty_; }
  const std::string& FilePath() const { return path_; }
  LoadResult loadResult() const { return loadResult_; }
  // The name the unreadable file was moved to, when loadResult() is Recovered.
  const std::string& RecoveredFilePath() const { return recoveredPath_; }

 private:
  using Value = std::variant<std::int32_t, std::string>;

  void Load();
  void MarkChanged();
  void SaveAtFrameEnd();
  bool CollectWriteResults();

  Engine& engine_;
  int hookId_ = 0;
  std::string directory_;
  std::string path_;
  std::unique_ptr<FileWriter> writer_;
  std::map<std::string, Value, std::less<>> entries_;
  bool dirty_ = false;
  bool frameSaveDue_ = false;
  LoadResult loadResult_ = LoadResult::Fresh;
  std::string recoveredPath_;
};

}  // namespace platform
