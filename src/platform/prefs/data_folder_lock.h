#pragma once
// One writer per data folder: the process that saves holds an exclusive lock on "volleyra.lock"
// there for as long as it runs. A second copy of the game on the same folder finds it held and
// plays without saving, so it can never write over the first one's progress. The system drops the
// lock when the holder ends, however it ends, so a crash leaves nothing to clean up.
#include <string>

namespace platform {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "volleyra.lock";

  enum class State { Held, HeldByAnother, Unavailable };

  // Tries once, without waiting.
  explicit DataFolderLock(const std::string& directory);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  // Why the lock is not held, for the log.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

}  // namespace platform
