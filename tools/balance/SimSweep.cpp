/*
 * Builds the list of fights, plays it in forked worker processes and stores the rows as CSV files.
 * Workers draw indices from one counter in shared memory and send each result back through their
 * own pipe, tagged with its index, so the parent can restore list order whatever order fights
 * finish in. Read loads a stored run again, and Merge interleaves the slices of a sharded sweep.
 * Both sharding and merging rest on Fights producing the same order for the same arguments.
 */
#include "SimSweep.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace volleyra_sim {

namespace fs = std::filesystem;

namespace {

void Progress(size_t done, size_t total, double seconds) {
  const int width = 40;
  // 15 of 60 fights fill 40 * 15 / 60 = 10 cells; an empty total shows a full bar.
  const int filled = total ? static_cast<int>(width * done / total) : width;
  // Into a log file the bar would be one endless line: there, one line at every tenth instead.
  static const bool terminal = isatty(STDERR_FILENO) != 0;
  if (!terminal) {
    // Starts at a value no tenth can have, so the first call prints even at 0 fights.
    static size_t lastTenth = static_cast<size_t>(-1);
    const size_t tenth = total ? done * 10 / total : 10;
    if (tenth == lastTenth) return;
    lastTenth = tenth;
    std::fprintf(stderr, "%zu/%zu fights, %.0f s\n", done, total, seconds);
    return;
  }
  std::fprintf(stderr, "\r[%s%s] %zu/%zu fights, %.0f s", std::string(filled, '#').c_str(),
               std::string(width - filled, '.').c_str(), done, total, seconds);
  std::fflush(stderr);
}

// A worker: takes the next fight from the shared counter, plays it, writes its row to the pipe.
[[noreturn]] void Work(const std::vector<FightSpec>& fights, std::atomic<size_t>* next, int out,
                       const std::string& configDir, long long maxFrames) {
  // A headless fight reports its turns on standard output and logs on standard error; here the
  // rows go through the pipe and the progress bar owns the terminal.
  if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
  if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
  for (;;) {
    // The atomic add gives each index to exactly one worker, and a worker with short fights simply
    // takes more of them.
    const size_t i = next->fetch_add(1);
    if (i >= fights.size()) break;
    FightRow row;
    std::string error;
    std::string line;
    // The line is the index, a space, then the CSV row or "!" and the error. A row starts with a
    // digit or "survival", so the mark cannot be mistaken for one.
    if (SimFight::Run(fights[i], configDir, maxFrames, row, error))
      line = std::to_string(i) + " " + row.Csv() + "\n";
    else
      line = std::to_string(i) + " !" + error + "\n";
    // A pipe may accept only part of the line, so the rest is sent until nothing is left.
    for (size_t off = 0; off < line.size();) {
      ssize_t n = ::write(out, line.data() + off, line.size() - off);
      if (n <= 0) _exit(1);
      off += static_cast<size_t>(n);
    }
  }
  // _exit skips the exit handlers and static destructors this process inherited from the parent.
  _exit(0);
}

// Appends to lines. An empty file succeeds with no lines, so callers check for that themselves.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return true;
}

}  // namespace

bool Shard::Parse(const std::string& text, Shard& out) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  char* end = nullptr;
  const long k = std::strtol(text.c_str(), &end, 10);
  // The first number must end right at the slash. "/4" gets past this with k = 0 and is refused by
  // the range check below, which also stops "4/", "0/4" and "5/4"; out is written only on success.
  if (end != text.c_str() + slash) return false;
  const long n = std::strtol(text.c_str() + slash + 1, &end, 10);
  if (*end || slash + 1 == text.size() || n < 1 || n > 100000 || k < 1 || k > n) return false;
  out.index = static_cast<int>(k);
  out.count = static_cast<int>(n);
  return true;
}

// Seeds vary fastest, then levels, aims and bots: with 3 seeds, fight 4 is the second seed of the
// second level. Changing the nesting changes which fights a shard holds.
std::vector<FightSpec> SimSweep::Fights(const std::vector<std::string>& bots, const std::vector<float>& aims,
                                        const std::vector<int>& levels, long long seeds, long long firstSeed,
                                        bool skills) {
  std::vector<FightSpec> fights;
  for (const std::string& bot : bots)
    for (float aim : aims)
      for (int level : levels)
        for (long long k = 0; k < seeds; ++k)
          fights.push_back({level, static_cast<unsigned>(firstSeed + k), bot, aim, skills});
  return fights;
}

// Returns true only when every fight has a parsed row. After a failure, played may hold some of
// the rows or none.
bool SimSweep::Play(const std::vector<FightSpec>& fights, const std::string& configDir, long long maxFrames, int jobs,
                    bool progress, std::vector<FightRow>& played, std::string& error) {
  played.clear();
  if (fights.empty()) return true;
  // Ordinary memory would be copied by fork, and each worker would then count through the whole
  // list alone.
  auto* next = static_cast<std::atomic<size_t>*>(
      ::mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (next == MAP_FAILED) {
    error = "cannot share the fight counter between workers";
    return false;
  }
  new (next) std::atomic<size_t>(0);
  const int workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(1, jobs)), fights.size()));
  std::vector<pollfd> pipes;
  std::vector<pid_t> pids;
  // Output still buffered at the fork would be copied into the workers and could be printed more
  // than once.
  std::fflush(nullptr);
  for (int w = 0; w < workers; ++w) {
    int fd[2];
    // If a pipe or fork fails, the workers already started still play the whole list, since they
    // share the counter. With none started, the count check at the end reports it.
    if (::pipe(fd) != 0) break;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a stopped run leaves no worker behind
      // Copies of earlier read ends kept here would hold those pipes open after the parent is
      // gone.
      for (const pollfd& p : pipes) ::close(p.fd);
      ::close(fd[0]);
      Work(fights, next, fd[1], configDir, maxFrames);
    }
    ::close(fd[1]);
    // The parent has just closed its own write end; with that open, read would never report the
    // end of the worker's output and the loop below would not finish.
    if (pid < 0) {
      ::close(fd[0]);
      break;
    }
    pids.push_back(pid);
    pipes.push_back({fd[0], POLLIN, 0});
  }
  std::vector<FightRow> rows(fights.size());
  std::vector<bool> have(fights.size(), false);
  std::vector<std::string> buffers(pipes.size()), failures;
  size_t done = 0, open = pipes.size();
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  if (progress) Progress(0, fights.size(), 0);
  while (open > 0) {
    // An interrupted poll is tried again. The one-second timeout keeps the elapsed time moving
    // during long fights.
    if (::poll(pipes.data(), pipes.size(), 1000) < 0) continue;
    for (size_t p = 0; p < pipes.size(); ++p) {
      if (pipes[p].fd < 0 || !(pipes[p].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      ssize_t n = ::read(pipes[p].fd, buf, sizeof buf);
      if (n <= 0) {
        ::close(pipes[p].fd);
        // poll ignores negative descriptors, so the slot stays and pipes and buffers keep matching
        // indices.
        pipes[p].fd = -1;
        --open;
        continue;
      }
      buffers[p].append(buf, static_cast<size_t>(n));
      // One read can bring several lines or stop in the middle of one; the unfinished tail waits
      // in this pipe's buffer for the next read.
      for (size_t nl; (nl = buffers[p].find('\n')) != std::string::npos;) {
        std::string line = buffers[p].substr(0, nl);
        buffers[p].erase(0, nl + 1);
        const size_t sp = line.find(' ');
        const size_t i = std::strtoul(line.c_str(), nullptr, 10);
        if (sp == std::string::npos || i >= fights.size()) continue;
        if (line[sp + 1] == '!') failures.push_back(line.substr(sp + 2));
        else have[i] = FightRow::Parse(line.substr(sp + 1), rows[i]);
        ++done;
      }
    }
    if (progress) Progress(done, fights.size(), elapsed());
  }
  // The pipes have all closed by now, so this only collects the workers' exits and leaves no
  // zombies.
  for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
  ::munmap(next, sizeof(std::atomic<size_t>));
  if (progress) std::fprintf(stderr, "\n");
  // Failures are listed in order of arrival, so the one quoted need not be the first in the sweep.
  if (!failures.empty()) {
    error = std::to_string(failures.size()) + " fights could not be played: " + failures[0];
    return false;
  }
  for (size_t i = 0; i < rows.size(); ++i)
    if (have[i]) played.push_back(rows[i]);
  // A row is absent when its worker died during the fight or its line did not parse.
  if (played.size() != fights.size()) {
    error = "a worker stopped early: " + std::to_string(played.size()) + " of " + std::to_string(fights.size()) +
            " fights were played";
    return false;
  }
  return true;
}

bool SimSweep::Write(const std::string& dir, const std::vector<FightRow>& rows, std::string& error) {
  std::error_code ec;
  // A folder that cannot be made is not reported here: the files then fail to open, and the stream
  // check below returns the error.
  fs::create_directories(dir, ec);
  std::ofstream runsCsv(dir + "/runs.csv"), summaryCsv(dir + "/summary.csv");
  runsCsv << FightRow::Header() << "\n";
  for (const FightRow& r : rows) runsCsv << r.Csv() << "\n";
  summaryCsv << SummaryRow::Header() << "\n";
  for (const SummaryRow& s : SimSummary::Summarise(rows)) summaryCsv << s.Csv() << "\n";
  if (!runsCsv || !summaryCsv) {
    error = "cannot write into " + dir;
    return false;
  }
  return true;
}

// Comparing the whole header refuses files with other columns. Rows are appended, and those before
// a bad line stay in rows.
bool SimSweep::Read(const std::string& path, std::vector<FightRow>& rows, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines) || lines.empty() || lines[0] != FightRow::Header()) {
    error = path + " is not a runs.csv of this volleyra-sim";
    return false;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    FightRow r;
    if (!FightRow::Parse(lines[i], r)) {
      error = path + ": line " + std::to_string(i + 1) + " is not a fight";
      return false;
    }
    rows.push_back(r);
  }
  return true;
}

// Accepts the folders in any order, but needs every slice exactly once, all with the same count,
// total and sweep text.
bool SimSweep::Merge(const std::vector<std::string>& shardDirs, const std::string& dir, std::string& error) {
  // Each shard folder names its slice and the sweep it belongs to (shard.txt, written by --shard).
  struct Part {
    Shard shard;
    size_t total = 0;
    std::string sweep;
    std::vector<FightRow> rows;
  };
  std::map<int, Part> parts;
  for (const std::string& d : shardDirs) {
    std::vector<std::string> lines;
    Part p;
    if (!ReadLines(d + "/shard.txt", lines) || lines.size() < 3 || !Shard::Parse(lines[0], p.shard)) {
      error = d + " holds no shard.txt of a volleyra-sim --shard run";
      return false;
    }
    p.total = std::strtoul(lines[1].c_str(), nullptr, 10);
    p.sweep = lines[2];
    if (!Read(d + "/runs.csv", p.rows, error)) return false;
    const Part* first = parts.empty() ? nullptr : &parts.begin()->second;
    if (first && (first->shard.count != p.shard.count || first->total != p.total || first->sweep != p.sweep)) {
      error = d + " is a slice of another sweep than " + shardDirs[0] + " (" + p.sweep + " against " + first->sweep + ")";
      return false;
    }
    // Counts the fights this slice should hold: of 10 fights in 4 slices, slice 2 holds 1, 5 and
    // 9, so 3 rows. The joining loop indexes rows without a check and relies on this.
    size_t expected = 0;
    for (size_t i = 0; i < p.total; ++i) expected += p.shard.Holds(i);
    if (p.rows.size() != expected) {
      error = d + " holds " + std::to_string(p.rows.size()) + " fights, its slice has " + std::to_string(expected);
      return false;
    }
    if (!parts.emplace(p.shard.index, std::move(p)).second) {
      error = "two folders hold slice " + lines[0];
      return false;
    }
  }
  if (parts.empty()) {
    error = "--merge wants the shard folders";
    return false;
  }
  const int count = parts.begin()->second.shard.count;
  for (int k = 1; k <= count; ++k)
    if (!parts.count(k)) {
      error = "slice " + std::to_string(k) + "/" + std::to_string(count) + " is missing";
      return false;
    }
  // Fight i of the sweep is the (i / N)-th row of slice i % N + 1.
  const size_t total = parts.begin()->second.total;
  std::vector<FightRow> rows;
  rows.reserve(total);
  // With 10 fights in 4 slices, fight 9 is row 9 / 4 = 2 of slice 9 % 4 + 1 = 2.
  for (size_t i = 0; i < total; ++i)
    rows.push_back(parts[static_cast<int>(i % static_cast<size_t>(count)) + 1].rows[i / static_cast<size_t>(count)]);
  // The summary is computed anew from the joined rows, as medians of slices cannot be combined
  // into the median of the whole.
  return Write(dir, rows, error);
}

}  // namespace volleyra_sim
