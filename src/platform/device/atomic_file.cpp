#include "platform/device/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

AtomicWriteHook& Hook() {
  static AtomicWriteHook hook;
  return hook;
}

bool Stop(AtomicWriteStage stage) { return Hook() && Hook()(stage); }

// Reads errno, so it must run before any close or unlink that could change it.
std::string Errno(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // write may accept fewer bytes than asked, so the loop advances by `n` until nothing remains;
    // a call interrupted by a signal is repeated.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// "save.json" gives ".", "/save.json" gives "/" and "/a/save.json" gives "/a".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

void SetAtomicWriteHook(AtomicWriteHook hook) { Hook() = std::move(hook); }

void RemoveStaleTemporaries(const std::string& path) {
  const std::string dir = DirectoryOf(path);
  const size_t slash = path.rfind('/');
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp.";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    // "<name>.tmp.<pid>.<n>": only a temporary of this process or of one that no longer runs is
    // provably abandoned; another live process may be about to rename its own.
    const char* pidText = e->d_name + prefix.size();
    char* end = nullptr;
    const long pid = std::strtol(pidText, &end, 10);
    if (end == pidText || *end != '.' || pid <= 0) continue;
    const bool ours = pid == static_cast<long>(::getpid());
    const bool gone = !ours && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    if (ours || gone) ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 steps over a leading slash: "/a/b" makes "/a" first. Then find gives
    // npos, substr takes the whole path, and the loop ends after "/a/b".
    pos = path.find('/', pos + 1);
    const std::string partial = path.substr(0, pos);
    if (partial.empty()) continue;
    // EEXIST is accepted even if the name belongs to a plain file; the stat below decides whether
    // the full path is a folder.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& out, bool* missing, std::string* error, size_t maxBytes) {
  out.clear();
  if (missing) *missing = false;
  // No link is followed, and a FIFO or device must not block the open or the reads: only a
  // regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
    if (error) *error = errno == ELOOP ? path + " is a symbolic link" : Errno("cannot open", path);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = path + " is not a regular file";
    ::close(fd);
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    if (error) *error = path + " is " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(maxBytes);
    ::close(fd);
    return false;
  }
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Errno("cannot read", path);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > maxBytes) {  // it grew while being read
      if (error) *error = path + " is more than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      out.clear();
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  // Unique per process and write, so two game instances on one folder never share a temporary.
  static std::atomic<unsigned> counter{0};
  const std::string temp =
      path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
  // A fresh file, never through a link; a leftover of an earlier process that had our pid is ours.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = Errno("cannot create", temp);
    return false;
  }
  auto fail = [&](const char* what, const std::string& which) {
    if (error) *error = Errno(what, which);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  const size_t half = bytes.size() / 2;
  if (!WriteAll(fd, bytes.data(), half)) return fail("cannot write", temp);
  if (Stop(AtomicWriteStage::HalfWritten)) return ::close(fd), false;
  if (!WriteAll(fd, bytes.data() + half, bytes.size() - half)) return fail("cannot write", temp);
  if (Stop(AtomicWriteStage::Written)) return ::close(fd), false;
  if (::fsync(fd) != 0) return fail("cannot sync", temp);
  if (::close(fd) != 0) {
    if (error) *error = Errno("cannot close", temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (Stop(AtomicWriteStage::Synced)) return false;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = Errno("cannot rename over", path);
    ::unlink(temp.c_str());
    return false;
  }
  if (Stop(AtomicWriteStage::Renamed)) return false;
  // The rename itself is only durable once the folder's entry is on disk.
  const std::string dir = DirectoryOf(path);
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#ifdef __EMSCRIPTEN__
  // In the browser the data folder lives in memory over IndexedDB: copy it out now. The copy
  // sees whole files only (temporary, then renamed), so a page closed meanwhile keeps a good save.
  EM_ASM({
    if (Module.volleyraSyncSaves) Module.volleyraSyncSaves();
  });
#endif
  return true;
}

}  // namespace platform
