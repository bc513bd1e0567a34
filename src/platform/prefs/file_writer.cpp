#include "platform/prefs/file_writer.h"

#include "platform/device/atomic_file.h"

// The web build may run without threads; there the write happens on the spot.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define VOLLEYRA_SYNC_FILE_WRITES 1
#endif

namespace platform {
namespace {
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}
}  // namespace

FileWriter::FileWriter(std::string path) : path_(std::move(path)), directory_(DirectoryOf(path_)) {}

FileWriter::~FileWriter() { Wait(); }

bool FileWriter::WriteNow(const std::string& text, std::string& error) {
  if (!MakeDirectories(directory_)) {
    error = "cannot create the data folder " + directory_;
    return false;
  }
  return WriteFileAtomically(path_, text, &error);
}

void FileWriter::Write(std::string text) {
#ifdef VOLLEYRA_SYNC_FILE_WRITES
  std::string error;
  const bool ok = WriteNow(text, error);
  if (!ok) results_.errors.push_back(error);
  results_.lastFailed = !ok;
  ++results_.finished;
#else
  std::unique_lock lock(mutex_);
  waiting_ = std::move(text);
  if (running_) return;  // the running writer picks it up next
  running_ = true;
  lock.unlock();
  // Detached: Wait() knows when it is done, and it touches nothing of ours after its last unlock.
  std::thread([this] { Run(); }).detach();
#endif
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  while (waiting_) {
    std::string text = std::move(*waiting_);
    waiting_.reset();
    lock.unlock();
    std::string error;
    const bool ok = WriteNow(text, error);
    lock.lock();
    if (!ok) results_.errors.push_back(error);
    results_.lastFailed = !ok && !waiting_;
    ++results_.finished;
  }
  running_ = false;
  idle_.notify_all();
}  // the lock is released here, after which Wait() may return and destroy us

void FileWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !running_; });
}

FileWriter::Results FileWriter::TakeResults() {
  std::lock_guard lock(mutex_);
  Results r = std::move(results_);
  results_ = {};
  return r;
}

}  // namespace platform
