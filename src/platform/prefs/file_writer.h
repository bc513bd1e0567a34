#pragma once
// Writes snapshots of one file off the main thread, so a save never stalls a frame on fsync. Only
// the newest snapshot matters: one handed over while another is being written replaces any that
// is still waiting. Each write is atomic (temporary file, sync, rename, folder sync).
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class FileWriter {
 public:
  explicit FileWriter(std::string path);
  ~FileWriter();  // finishes what was handed over
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Write(std::string text);
  // Blocks until every snapshot handed over is written or has failed.
  void Wait();

  struct Results {
    std::vector<std::string> errors;  // of writes finished since the last call, oldest first
    bool lastFailed = false;          // the newest finished write failed and nothing newer waits
    int finished = 0;                 // writes finished since the last call
  };
  // Main thread only; the writer never logs (the log is not thread-safe).
  Results TakeResults();

 private:
  void Run();
  bool WriteNow(const std::string& text, std::string& error);

  const std::string path_;
  const std::string directory_;
  std::mutex mutex_;
  std::condition_variable idle_;
  std::optional<std::string> waiting_;
  bool running_ = false;
  Results results_;
};

}  // namespace platform
