#pragma once
// The saved preferences of one engine: int and string entries kept in "prefs.json" in the data
// folder. Changes are written at the end of the frame in which they happen (and at once by Save()),
// always through a synced temporary file and a rename, so a crash leaves the old or the new file,
// never a broken one. The disk work happens on a writer thread so a save never stalls a frame.
// A file that cannot be read at all (not JSON, or far too large to be a save) is moved aside,
// logged, and the game starts fresh. A readable file with some bad entries keeps the good ones:
// the bad ones read as their defaults, a copy of the original is kept beside it and the keys are
// logged. Keep() does the same for the values the game's own keys may hold, and drops unknown keys.
// Only the process holding the data folder's lock writes there; a second copy reads and plays on
// without saving (lockedOut()).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/engine.h"
#include "platform/prefs/data_folder_lock.h"
#include "platform/prefs/file_writer.h"
#include "platform/prefs/saved_key.h"

namespace platform {

class PrefsStore : public EngineService {
 public:
  static constexpr const char* kFileName = "prefs.json";
  // A real save is a few kilobytes; a file beyond this is set aside unread, and a save that would
  // come out larger is never written (the file on disk stays as it was).
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  // Longer keys or texts are refused when set and dropped when read: no single entry can push the
  // save towards kMaxFileBytes.
  static constexpr std::size_t kMaxKeyBytes = 300;
  static constexpr std::size_t kMaxTextBytes = 64u << 10;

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
  // A value that is read back only in the run that set it (a stamp renewed at every launch): kept
  // at once, written to disk with the next save that has other changes, and never a write of its own.
  void SetStringWithNextSave(std::string_view key, std::string_view value);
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

  // Holds the loaded entries to the game's keys: a key of the wrong type or too long a text is
  // removed (it reads as its default), an int outside its range is brought inside it, an unknown
  // key is dropped. What changed is logged, and the original file is kept beside the save.
  void Keep(const std::vector<SavedKey>& keys);

  // Called on the main thread when a write fails, with what went wrong.
  std::function<void(const std::string&)> onSaveFailed;
  // The newest write failed (and nothing newer has succeeded).
  bool lastSaveFailed() const { return lastSaveFailed_; }
  const std::string& lastSaveError() const { return lastSaveError_; }

  // Another copy of the game holds the data folder: this one read the save but writes nothing.
  bool lockedOut() const { return lockedOut_; }

  bool HasPendingChanges() const { return dirty_; }
  const std::string& FilePath() const { return path_; }
  LoadResult loadResult() const { return loadResult_; }
  // The name the unreadable file was moved to, when loadResult() is Recovered.
  const std::string& RecoveredFilePath() const { return recoveredPath_; }

 private:
  using Value = std::variant<std::int32_t, std::string>;

  void Load();
  void KeepOriginalAside(const std::string& why);
  void MarkChanged();
  // Sets a text entry; false when it already held that text.
  bool Store(std::string_view key, std::string_view value);
  void SaveAtFrameEnd();
  bool CollectWriteResults();

  void RecordFailure(const std::string& error);

  Engine& engine_;
  int hookId_ = 0;
  std::unique_ptr<DataFolderLock> lock_;
  bool lockedOut_ = false;
  std::string directory_;
  std::string path_;
  std::unique_ptr<FileWriter> writer_;
  std::map<std::string, Value, std::less<>> entries_;
  bool dirty_ = false;
  bool frameSaveDue_ = false;
  LoadResult loadResult_ = LoadResult::Fresh;
  std::string recoveredPath_;
  std::string originalText_;  // the file as read, until a copy is kept or Keep() finds it sound
  bool originalKept_ = false;
  bool lastSaveFailed_ = false;
  std::string lastSaveError_;
};

}  // namespace platform
