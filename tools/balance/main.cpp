// volleyra-sim: plays many headless fights with bots of chosen skill and writes what they came to.
//   volleyra-sim --levels 1-5,30 --bot search --aim-error 0,1,3 --seeds 24 --first-seed 1 --out DIR
// One worker process per core plays fights handed out one by one; each worker builds the game
// anew per fight in memory (no save file). The parent shows a progress bar and writes
// DIR/runs.csv (one row per fight) and DIR/summary.csv (one row per level and player), then the
// target flags. --report DIR turns a run folder into PNG plots and DIR/report.html.
#include <poll.h>
#include <sys/prctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SimData.h"
#include "SimFight.h"
#include "SimReport.h"
#include "SimSummary.h"
#include "board/BoardData.h"
#include "bots/bot.h"

namespace fs = std::filesystem;
using namespace volleyra_sim;

namespace {

const char* kUsage =
    "usage: volleyra-sim [options]\n"
    "  --levels LIST       story levels, ranges and lists: 1-5,30 (default 1-30)\n"
    "  --survival          also play Survival (alone when --levels is not given)\n"
    "  --bot LIST          players: rule, search (default search)\n"
    "  --aim-error LIST    Gaussian aim errors in degrees, e.g. 0,1,3 (default 0)\n"
    "  --bot-skills        the bots also spend the skill items a fresh player holds\n"
    "  --seeds N           fights per level and player (default 20)\n"
    "  --first-seed N      the first seed (default 1)\n"
    "  --jobs N            worker processes (default: the cores)\n"
    "  --set FILE.PATH=V   override one designer value, e.g. levels.StartHealth=12 (repeatable)\n"
    "  --data DIR          designer files merged over assets/config\n"
    "  --max-minutes M     game minutes after which a fight counts as undecided (default 30)\n"
    "  --out DIR           where runs.csv and summary.csv go (default sim-out)\n"
    "  --report DIR        write plots and DIR/report.html for a run folder (after a run: its --out)\n";

bool ParseNumber(const std::string& s, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && *end == '\0' && out >= lo && out <= hi;
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t comma = s.find(',', start);
    out.push_back(s.substr(start, comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

bool ParseLevels(const std::string& s, int maxLevel, std::vector<int>& out, std::string& error) {
  for (const std::string& part : Split(s)) {
    long long a = 0, b = 0;
    const size_t dash = part.find('-');
    bool ok = dash == std::string::npos ? ParseNumber(part, 1, maxLevel, a) && (b = a, true)
                                        : ParseNumber(part.substr(0, dash), 1, maxLevel, a) &&
                                              ParseNumber(part.substr(dash + 1), 1, maxLevel, b) && a <= b;
    if (!ok) {
      error = "--levels wants levels from 1 to " + std::to_string(maxLevel) + " as ranges and lists, not '" + part + "'";
      return false;
    }
    for (long long l = a; l <= b; ++l) out.push_back(static_cast<int>(l));
  }
  return true;
}

int MaxLevelOf(const std::string& dir) {
  std::ifstream in(dir + "/levels.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  size_t at = text.find("\"MaxLevel\"");
  if (at == std::string::npos) return 30;
  at = text.find(':', at);
  return at == std::string::npos ? 30 : std::atoi(text.c_str() + at + 1);
}

void Progress(size_t done, size_t total, double seconds) {
  const int width = 40;
  const int filled = total ? static_cast<int>(width * done / total) : width;
  // Into a log file the bar would be one endless line: there, one line at every tenth instead.
  static const bool terminal = isatty(STDERR_FILENO) != 0;
  if (!terminal) {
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
    const size_t i = next->fetch_add(1);
    if (i >= fights.size()) break;
    FightRow row;
    std::string error;
    std::string line;
    if (SimFight::Run(fights[i], configDir, maxFrames, row, error))
      line = std::to_string(i) + " " + row.Csv() + "\n";
    else
      line = std::to_string(i) + " !" + error + "\n";
    for (size_t off = 0; off < line.size();) {
      ssize_t n = ::write(out, line.data() + off, line.size() - off);
      if (n <= 0) _exit(1);
      off += static_cast<size_t>(n);
    }
  }
  _exit(0);
}

bool ParseRow(const std::string& csv, FightRow& r) {
  std::vector<std::string> f = Split(csv);
  if (f.size() != 13) return false;
  r.level = f[0] == "survival" ? 0 : std::atoi(f[0].c_str());
  r.seed = static_cast<unsigned>(std::strtoul(f[1].c_str(), nullptr, 10));
  r.bot = f[2];
  r.aimError = std::strtof(f[3].c_str(), nullptr);
  r.outcome = f[4];
  r.turns = std::atoi(f[5].c_str());
  r.gameSeconds = std::atof(f[6].c_str());
  r.monsterHealth = std::atoi(f[7].c_str());
  r.balls = std::atoi(f[8].c_str());
  r.bricksByBall = std::atoi(f[9].c_str());
  r.bricksByLaser = std::atoi(f[10].c_str());
  r.bricksByBomb = std::atoi(f[11].c_str());
  r.pickups = std::atoi(f[12].c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string levelsText, botText = "search", aimText = "0", outDir = "sim-out", dataDir, reportDir;
  std::vector<std::string> sets;
  long long seeds = 20, firstSeed = 1, jobs = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)), maxMinutes = 30;
  bool survival = false, run = false, skills = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "volleyra-sim: %s needs a value\n", a.c_str());
        return nullptr;
      }
      return &args[++i];
    };
    const std::string* v = nullptr;
    auto number = [&](long long lo, long long hi, long long& out) {
      if (!(v = value())) return false;
      if (ParseNumber(*v, lo, hi, out)) return true;
      std::fprintf(stderr, "volleyra-sim: %s wants a number from %lld to %lld, not '%s'\n", a.c_str(), lo, hi,
                   v->c_str());
      return false;
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--survival") {
      survival = run = true;
    } else if (a == "--bot-skills") {
      skills = run = true;
    } else if (a == "--levels" || a == "--bot" || a == "--aim-error" || a == "--out" || a == "--data" ||
               a == "--set" || a == "--report") {
      if (!(v = value())) return 2;
      if (a == "--levels") levelsText = *v, run = true;
      else if (a == "--bot") botText = *v, run = true;
      else if (a == "--aim-error") aimText = *v, run = true;
      else if (a == "--out") outDir = *v, run = true;
      else if (a == "--data") dataDir = *v, run = true;
      else if (a == "--set") sets.push_back(*v), run = true;
      else reportDir = *v;
    } else if (a == "--seeds") {
      if (!number(1, 100000, seeds)) return 2;
      run = true;
    } else if (a == "--first-seed") {
      if (!number(0, 4294967295LL, firstSeed)) return 2;
      run = true;
    } else if (a == "--jobs") {
      if (!number(1, 1024, jobs)) return 2;
    } else if (a == "--max-minutes") {
      if (!number(1, 100000, maxMinutes)) return 2;
    } else {
      std::fprintf(stderr, "volleyra-sim: unknown option '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (!run && reportDir.empty()) run = true;

  if (run) {
    const std::string base = Corvane::Volleyra::BoardData::ConfigDir();
    const std::string scratch = (fs::temp_directory_path() / ("volleyra-sim-" + std::to_string(::getpid()))).string();
    std::string error;
    if (!SimData::Prepare(base, dataDir, sets, scratch, error)) {
      std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
      fs::remove_all(scratch);
      return 2;
    }
    std::vector<int> levels;
    if (!levelsText.empty() || !survival) {
      if (!ParseLevels(levelsText.empty() ? "1-" + std::to_string(MaxLevelOf(scratch)) : levelsText,
                       MaxLevelOf(scratch), levels, error)) {
        std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
        fs::remove_all(scratch);
        return 2;
      }
    }
    if (survival) levels.push_back(0);
    std::vector<std::string> bots = Split(botText);
    std::vector<float> aims;
    for (const std::string& b : bots)
      if (volleyra_app::BotKind kind; !volleyra_app::ParseBotKind(b, kind)) {
        std::fprintf(stderr, "volleyra-sim: --bot wants rule or search, not '%s'\n", b.c_str());
        return 2;
      }
    for (const std::string& s : Split(aimText)) {
      char* end = nullptr;
      double d = std::strtod(s.c_str(), &end);
      if (s.empty() || *end || !(d >= 0 && d <= 45)) {
        std::fprintf(stderr, "volleyra-sim: --aim-error wants degrees from 0 to 45, not '%s'\n", s.c_str());
        return 2;
      }
      aims.push_back(static_cast<float>(d));
    }
    std::vector<FightSpec> fights;
    for (const std::string& bot : bots)
      for (float aim : aims)
        for (int level : levels)
          for (long long k = 0; k < seeds; ++k)
            fights.push_back({level, static_cast<unsigned>(firstSeed + k), bot, aim, skills});

    auto* next = static_cast<std::atomic<size_t>*>(
        ::mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    new (next) std::atomic<size_t>(0);
    const long long maxFrames = maxMinutes * 60 * 60;
    const int workers = static_cast<int>(std::min<long long>(jobs, static_cast<long long>(fights.size())));
    std::vector<pollfd> pipes;
    std::vector<pid_t> pids;
    std::fflush(nullptr);
    for (int w = 0; w < workers; ++w) {
      int fd[2];
      if (::pipe(fd) != 0) return 1;
      pid_t pid = ::fork();
      if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a stopped run leaves no worker behind
        ::close(fd[0]);
        Work(fights, next, fd[1], scratch, maxFrames);
      }
      ::close(fd[1]);
      pids.push_back(pid);
      pipes.push_back({fd[0], POLLIN, 0});
    }
    std::vector<FightRow> rows(fights.size());
    std::vector<bool> have(fights.size(), false);
    std::vector<std::string> buffers(pipes.size()), failures;
    size_t done = 0, open = pipes.size();
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    Progress(0, fights.size(), 0);
    while (open > 0) {
      if (::poll(pipes.data(), pipes.size(), 1000) < 0) continue;
      for (size_t p = 0; p < pipes.size(); ++p) {
        if (pipes[p].fd < 0 || !(pipes[p].revents & (POLLIN | POLLHUP))) continue;
        char buf[4096];
        ssize_t n = ::read(pipes[p].fd, buf, sizeof buf);
        if (n <= 0) {
          ::close(pipes[p].fd);
          pipes[p].fd = -1;
          --open;
          continue;
        }
        buffers[p].append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = buffers[p].find('\n')) != std::string::npos;) {
          std::string line = buffers[p].substr(0, nl);
          buffers[p].erase(0, nl + 1);
          const size_t sp = line.find(' ');
          const size_t i = std::strtoul(line.c_str(), nullptr, 10);
          if (sp == std::string::npos || i >= fights.size()) continue;
          if (line[sp + 1] == '!') failures.push_back(line.substr(sp + 2));
          else have[i] = ParseRow(line.substr(sp + 1), rows[i]);
          ++done;
        }
      }
      Progress(done, fights.size(), elapsed());
    }
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    std::fprintf(stderr, "\n");
    fs::remove_all(scratch);
    if (!failures.empty()) {
      std::fprintf(stderr, "volleyra-sim: %zu fights could not be played: %s\n", failures.size(), failures[0].c_str());
      return 1;
    }
    std::vector<FightRow> played;
    for (size_t i = 0; i < rows.size(); ++i)
      if (have[i]) played.push_back(rows[i]);
    if (played.size() != fights.size()) {
      std::fprintf(stderr, "volleyra-sim: a worker stopped early: %zu of %zu fights were played\n", played.size(),
                   fights.size());
      return 1;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::ofstream runsCsv(outDir + "/runs.csv"), summaryCsv(outDir + "/summary.csv");
    runsCsv << FightRow::Header() << "\n";
    for (const FightRow& r : played) runsCsv << r.Csv() << "\n";
    const std::vector<SummaryRow> summary = SimSummary::Summarise(played);
    summaryCsv << SummaryRow::Header() << "\n";
    for (const SummaryRow& s : summary) summaryCsv << s.Csv() << "\n";
    if (!runsCsv || !summaryCsv) {
      std::fprintf(stderr, "volleyra-sim: cannot write into %s\n", outDir.c_str());
      return 1;
    }
    std::printf("volleyra-sim: %zu fights in %.1f s with %d workers; wrote %s/runs.csv and %s/summary.csv\n",
                played.size(), elapsed(), workers, outDir.c_str(), outDir.c_str());
    // A fight nobody won or lost is a fault in the game or the bot, not a balance figure: say which.
    std::vector<const FightRow*> undecided;
    for (const FightRow& r : played)
      if (r.outcome == "undecided") undecided.push_back(&r);
    if (!undecided.empty())
      std::printf("volleyra-sim: %zu fights undecided (stuck: no turn ended for %.0f game minutes; or longer than "
                  "--max-minutes %lld):\n",
                  undecided.size(), SimFight::kStallSeconds / 60, maxMinutes);
    for (size_t i = 0; i < undecided.size() && i < 20; ++i) {
      const FightRow& r = *undecided[i];
      std::printf("  undecided: %s seed %u, %s bot, aim error %g, %s after %d turns and %.0f game seconds\n",
                  r.level == 0 ? "survival" : ("level " + std::to_string(r.level)).c_str(), r.seed, r.bot.c_str(),
                  r.aimError, r.gameSeconds < maxMinutes * 60.0 - 1 ? "stuck" : "cut off", r.turns, r.gameSeconds);
    }
    if (undecided.size() > 20) std::printf("  ... and %zu more in runs.csv\n", undecided.size() - 20);
    const std::vector<std::string> flags = SimSummary::Flags(summary);
    if (flags.empty()) std::printf("targets: all met\n");
    for (const std::string& f : flags) std::printf("target missed: %s\n", f.c_str());
    if (!reportDir.empty() && reportDir != outDir) {
      std::fprintf(stderr, "volleyra-sim: --report %s is not this run's --out %s; writing the report for %s\n",
                   reportDir.c_str(), outDir.c_str(), reportDir.c_str());
    }
  }
  if (!reportDir.empty()) {
    std::string error;
    if (!SimReport::Write(reportDir, error)) {
      std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
      return 1;
    }
    std::printf("volleyra-sim: wrote %s/report.html\n", reportDir.c_str());
  }
  return 0;
}
