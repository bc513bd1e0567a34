/*
 * Writes log lines, each with a time stamp, to one file held in a single shared state. Installing
 * opens the file and registers the line writer as a sink of the debug log; from then on entries
 * arrive through that sink. Uninstalling undoes both and resets the state.
 */
#include "platform/device/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/date_time.h"

namespace platform {
namespace {

constexpr long kRotateBytes = 1 << 20;

struct State {
  std::FILE* file = nullptr;
  int sinkId = 0;
  std::string path;
};

State& S() {
  static State s;
  return s;
}

// Flushes after each entry, so lines already logged are not lost in the stdio buffer if the
// process dies.
void WriteLine(bool isError, std::string_view line) {
  std::FILE* f = S().file;
  if (!f) return;
  const std::string stamp = DateTime::Now().ToString();
  std::fputs(stamp.c_str(), f);
  std::fputs(isError ? " error: " : " ", f);
  // One entry stays one line, whatever the message holds.
  for (char c : line) std::fputc(c == '\n' || c == '\r' ? ' ' : c, f);
  std::fputc('\n', f);
  std::fflush(f);
}

}  // namespace

bool LogFile::Install(const std::string& directory) {
  Uninstall();
  std::string dir = directory;
  if (dir.empty()) {
    Application::EnsurePersistentDataPath();
    dir = Application::persistentDataPath();
  }
  const std::string path = dir + "/volleyra.log";
  struct stat st {};
  // The size is checked only here, so a log can pass the limit during a run. The rename replaces
  // an earlier ".1".
  if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kRotateBytes)
    std::rename(path.c_str(), (path + ".1").c_str());
  // Never through a link, and never a FIFO or device (whose open could block the start).
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    Debug::LogError("The log file " + path + " is not a regular file");
    return false;
  }
  // On success the stream owns fd and fclose closes it; on failure fd must be closed here.
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  if (!f) {
    if (fd >= 0) ::close(fd);
    Debug::LogError("Could not open the log file " + path);
    return false;
  }
  S().file = f;
  S().path = path;
  S().sinkId = Debug::AddSink(WriteLine);
  Debug::SetEchoNormalLines(false);
  return true;
}

void LogFile::Uninstall() {
  State& s = S();
  // The sink goes before the file is closed, and id 0 means none was added.
  if (s.sinkId) Debug::RemoveSink(s.sinkId);
  if (s.file) {
    std::fclose(s.file);
    Debug::SetEchoNormalLines(true);
  }
  s = State{};
}

bool LogFile::IsInstalled() { return S().file != nullptr; }

std::string LogFile::Path() { return S().path; }

}  // namespace platform
