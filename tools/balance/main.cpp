// volleyra-sim: plays many headless fights with bots of chosen skill and writes what they came to.
//   volleyra-sim --levels 1-5,30 --bot search --aim-error 0,1,3 --seeds 24 --first-seed 1 --out DIR
// One worker process per core plays fights handed out one by one; each worker builds the game
// anew per fight in memory (no save file). The parent shows a progress bar and writes
// DIR/runs.csv (one row per fight) and DIR/summary.csv (one row per level and player), then checks
// the designer's goals. --check GOALS plays what a goals file asks, --tune GOALS searches the
// designer values that meet it, --shard/--merge split a sweep over machines, --report DIR turns a
// run folder into PNG plots and DIR/report.html.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimData.h"
#include "SimFight.h"
#include "SimGoals.h"
#include "SimReport.h"
#include "SimSummary.h"
#include "SimSweep.h"
#include "SimTune.h"
#include "board/BoardData.h"
#include "bots/bot.h"
#include "platform/core/fnv1a.h"

namespace fs = std::filesystem;
using namespace volleyra_sim;

namespace {

// The defaults quoted here are plain text, repeated from the variables at the top of main, from
// the seeds fallback (20, or 120 with --check) and from TuneOptions, so a changed default has to
// be changed here as well.
const char* kUsage =
    "usage: volleyra-sim [options]\n"
    "  --levels LIST       story levels, ranges and lists: 1-5,30 (default 1-30)\n"
    "  --survival          also play Survival (alone when --levels is not given)\n"
    "  --bot LIST          players: rule, search (default search)\n"
    "  --aim-error LIST    Gaussian aim errors in degrees, e.g. 0,1,3 (default 0)\n"
    "  --bot-skills        the bots also spend the skill items a fresh player holds\n"
    "  --seeds N           fights per level and player (default 20; with --check the goals'\n"
    "                      \"Seeds\", else 120)\n"
    "  --first-seed N      the first seed (default 1)\n"
    "  --jobs N            worker processes (default: the cores)\n"
    "  --set FILE.PATH=V   override one designer value, e.g. levels.StartHealth=12 (repeatable)\n"
    "  --data DIR          designer files merged over assets/config\n"
    "  --max-minutes M     game minutes after which a fight counts as undecided (default 30)\n"
    "  --out DIR           where runs.csv and summary.csv go (default sim-out)\n"
    "  --goals FILE        the goals a run is checked against (default assets/config/balance-goals.json)\n"
    "  --check FILE        play the players and levels the goals file names and report each goal\n"
    "  --tune FILE         search level health, difficulty rows and Survival's growth to meet the\n"
    "                      goals; writes DIR/data (for --data) and DIR/tune.txt; with --seeds N per\n"
    "                      step (default 40), --rounds R (default 8); checked on fresh seeds after\n"
    "  --shard K/N         play only the K-th of N slices of the sweep (into --out)\n"
    "  --merge DIR...      join the --out folders of all N slices into --out, as one run writes it\n"
    "  --report DIR        write plots and DIR/report.html for a run folder (after a run: its --out)\n";

// The empty test is needed because strtoll leaves `end` at the terminator for an empty string,
// which would otherwise read as a valid 0. "12x" fails because `end` stops at the x. A number too
// big for long long is clamped by strtoll and then fails the range test for the limits used here.
// `out` is written even on failure, so callers must go by the return value.
bool ParseNumber(const std::string& s, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && *end == '\0' && out >= lo && out <= hi;
}

// Empty parts are kept: "1,,3" gives "1", "" and "3", and an empty string gives one empty part, so
// the result is never an empty list. Callers have to deal with empty parts: the level, bot and aim
// lists refuse them, --merge skips them.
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

// Appends to `out` part by part, so after a failure it may already hold the earlier parts. Order
// and duplicates are kept: "1-3,2" gives 1, 2, 3, 2. Level 0 is refused, since main uses that
// number for Survival.
bool ParseLevels(const std::string& s, int maxLevel, std::vector<int>& out, std::string& error) {
  for (const std::string& part : Split(s)) {
    long long a = 0, b = 0;
    const size_t dash = part.find('-');
    // The comma expression turns a single level into a range of one, so "7" becomes 7 to 7 and the
    // loop below serves both forms. "-5" is split at its dash into an empty first half and fails,
    // and "5-3" fails on a <= b.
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

// Searches the text for the first "MaxLevel" key and reads the number after its colon, without
// parsing the JSON. A missing file reads as empty text, so it falls back to 30 just as a missing
// key does.
int MaxLevelOf(const std::string& dir) {
  std::ifstream in(dir + "/levels.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  size_t at = text.find("\"MaxLevel\"");
  if (at == std::string::npos) return 30;
  at = text.find(':', at);
  return at == std::string::npos ? 30 : std::atoi(text.c_str() + at + 1);
}

// A fingerprint of the sweep: its fights and the bytes of the data they are played with, so that
// the slices of one sweep are told from slices of another when they are merged.
std::string SweepPrint(const std::vector<FightSpec>& fights, const std::string& dataDir) {
  platform::Fnv1a h;
  for (const FightSpec& f : fights)
    h.Add(std::to_string(f.level) + " " + std::to_string(f.seed) + " " + f.bot + " " + std::to_string(f.aimError) +
        (f.skills ? " skills;" : ";"));
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dataDir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no fixed order. Without the sort, the same data could hash differently
  // on two machines and their slices would not look like one sweep.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::ifstream in(p);
    // Only the file name goes into the hash, not the path: main passes a scratch folder named
    // after the process id, which differs from run to run.
    h.Add(p.filename().string());
    h.Add(std::string((std::istreambuf_iterator<char>(in)), {}));
  }
  return std::to_string(fights.size()) + " fights, data " + h.hex();
}

// Prints the goals the rows measure and keeps them with the run (goals.txt, goals.json for the
// plots). True when every measured goal is met.
bool CheckGoals(const SimGoals& goals, const std::string& goalsPath, const std::vector<FightRow>& rows,
                const std::string& outDir) {
  // Stays true when no goal is measured, so a run that touches none of the goals counts as meeting
  // them.
  bool all = true;
  std::ofstream txt(outDir + "/goals.txt");
  for (const GoalResult& r : goals.Check(rows)) {
    if (!r.measured) continue;
    all = all && r.met;
    std::printf("goal %s\n", r.Line().c_str());
    txt << r.Line() << "\n";
  }
  // With an error code the copy does not throw, and its failure does not change the verdict on the
  // goals.
  std::error_code ec;
  fs::copy_file(goalsPath, outDir + "/goals.json", fs::copy_options::overwrite_existing, ec);
  return all;
}

// `maxMinutes` must be the cap the rows were played with, since it tells a run cut off at the cap
// from a stuck one. After a merge it comes from the merge's own command line, so --max-minutes has
// to be repeated there if the slices used it.
void ReportUndecided(const std::vector<FightRow>& played, long long maxMinutes) {
  // A story fight nobody won or lost is a fault in the game or the bot, not a balance figure: say
  // which. A Survival run still going at the cap is a player who outlasted it.
  std::vector<const FightRow*> undecided;
  size_t alive = 0;
  for (const FightRow& r : played) {
    if (r.outcome != "undecided") continue;
    // One second of slack below the cap: with 30 minutes, a Survival run of 1799 game seconds or
    // more counts as still going, and a shorter undecided one is listed as stuck.
    if (r.level == 0 && r.gameSeconds >= maxMinutes * 60.0 - 1) ++alive;
    else undecided.push_back(&r);
  }
  if (alive)
    std::printf("volleyra-sim: %zu Survival runs were still going at --max-minutes %lld (counted as outlasting "
                "any band of turns they passed)\n",
                alive, maxMinutes);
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
}

}  // namespace

// Reads all options first, then goes through up to three stages in a fixed order: tune or merge or
// play, check the goals, write the report. Exit codes: 0 for success, 1 when a stage fails, 2 for
// bad options or input, 3 when --check or the tuner's own check misses a goal.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string levelsText, botText = "search", aimText = "0", outDir = "sim-out", dataDir, reportDir, shardText;
  std::string goalsPath = Corvane::Volleyra::BoardData::ConfigDir() + "/balance-goals.json", checkPath, tunePath;
  std::vector<std::string> sets, mergeDirs;
  // 0 seeds means "not given", as the parser accepts no less than 1; each mode then picks its own
  // number. sysconf returns -1 when it can't tell the cores, which max turns into one worker.
  long long seeds = 0, firstSeed = 1, jobs = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)), maxMinutes = 30, rounds = 8;
  // `run` says a sweep is to be played. `players` says the command line itself chose levels or
  // bots, which makes --check play those instead of the ones the goals file names.
  bool survival = false, run = false, skills = false, players = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on to the value, so the loop does not read it as an option. `a` was bound before
    // that and still names the option in the messages.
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
      survival = run = players = true;
    } else if (a == "--bot-skills") {
      // Leaves `players` alone, so --check with --bot-skills still plays the players of the goals
      // file.
      skills = run = true;
    } else if (a == "--merge") {
      // Takes every argument up to the next one that starts with "--", each of which may also be a
      // comma list. Repeated --merge options add up.
      for (; i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0; ++i)
        for (const std::string& d : Split(args[i + 1]))
          if (!d.empty()) mergeDirs.push_back(d);
      if (mergeDirs.empty()) {
        std::fprintf(stderr, "volleyra-sim: --merge needs the folders of the slices\n");
        return 2;
      }
    } else if (a == "--levels" || a == "--bot" || a == "--aim-error" || a == "--out" || a == "--data" ||
               a == "--set" || a == "--report" || a == "--goals" || a == "--check" || a == "--tune" ||
               a == "--shard") {
      // The options that set `run` ask for a sweep. --out, --goals and --report do not, so
      // --report DIR by itself only draws a folder that is already there.
      if (!(v = value())) return 2;
      if (a == "--levels") levelsText = *v, run = players = true;
      else if (a == "--bot") botText = *v, run = players = true;
      else if (a == "--aim-error") aimText = *v, run = players = true;
      else if (a == "--out") outDir = *v;
      else if (a == "--data") dataDir = *v, run = true;
      else if (a == "--set") sets.push_back(*v), run = true;
      else if (a == "--goals") goalsPath = *v;
      else if (a == "--check") checkPath = goalsPath = *v, run = true;
      else if (a == "--tune") tunePath = goalsPath = *v;
      else if (a == "--shard") shardText = *v, run = true;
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
    } else if (a == "--rounds") {
      if (!number(1, 100, rounds)) return 2;
    } else {
      std::fprintf(stderr, "volleyra-sim: unknown option '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  // Tuning and merging replace the sweep, even if --set or --data has turned `run` on; the tuner
  // gets those two through TuneOptions. With no option that asks for work, the default sweep is
  // played.
  if (!tunePath.empty() || !mergeDirs.empty()) {
    if (!tunePath.empty() && !mergeDirs.empty()) {
      std::fprintf(stderr, "volleyra-sim: --tune and --merge are separate runs\n");
      return 2;
    }
    run = false;
  } else if (!run && reportDir.empty()) {
    run = true;
  }
  Shard shard;
  if (!shardText.empty() && !Shard::Parse(shardText, shard)) {
    std::fprintf(stderr, "volleyra-sim: --shard wants K/N with 1 <= K <= N, not '%s'\n", shardText.c_str());
    return 2;
  }
  // Loaded in every mode before any work starts, so a goals file that can't be read stops the
  // program before hours of fights, not after.
  SimGoals goals;
  std::string error;
  if (!SimGoals::Load(goalsPath, goals, error)) {
    std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
    return 2;
  }
  int status = 0;

  if (!tunePath.empty()) {
    TuneOptions o;
    o.goalsPath = tunePath;
    o.dataDir = dataDir;
    o.sets = sets;
    o.outDir = outDir;
    o.jobs = static_cast<int>(jobs);
    // Only given values replace the defaults of TuneOptions. --seeds sets the seeds per tuning
    // step, while the goals file sets those of the final check. --first-seed 1 equals main's
    // default and so can't be told from no option: the tuner keeps 700001.
    if (seeds) o.seeds = seeds;
    if (goals.seeds()) o.checkSeeds = goals.seeds();
    if (firstSeed != 1) o.firstSeed = firstSeed;
    o.rounds = static_cast<int>(rounds);
    o.maxMinutes = maxMinutes;
    if (!SimTune::Run(goals, o, status, error)) {
      std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
      return 1;
    }
  }

  if (!mergeDirs.empty()) {
    std::vector<FightRow> rows;
    if (!SimSweep::Merge(mergeDirs, outDir, error) || !SimSweep::Read(outDir + "/runs.csv", rows, error)) {
      std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
      return 1;
    }
    std::printf("volleyra-sim: merged %zu slices, %zu fights, into %s/runs.csv and %s/summary.csv\n",
                mergeDirs.size(), rows.size(), outDir.c_str(), outDir.c_str());
    ReportUndecided(rows, maxMinutes);
    // A missed goal is always printed, but it changes the exit code only under --check.
    if (!CheckGoals(goals, goalsPath, rows, outDir) && !checkPath.empty()) status = 3;
  }

  if (run) {
    const std::string base = Corvane::Volleyra::BoardData::ConfigDir();
    // The process id keeps runs started side by side on one machine out of each other's data.
    const std::string scratch = (fs::temp_directory_path() / ("volleyra-sim-" + std::to_string(::getpid()))).string();
    // For errors between here and the start of the fights: removes the scratch folder before
    // returning 2.
    auto fail = [&](const std::string& message) {
      std::fprintf(stderr, "volleyra-sim: %s\n", message.c_str());
      fs::remove_all(scratch);
      return 2;
    };
    // Has to come before any MaxLevelOf(scratch) and before the fingerprint, as both read the
    // prepared files.
    if (!SimData::Prepare(base, dataDir, sets, scratch, error)) return fail(error);
    if (!seeds) seeds = checkPath.empty() ? 20 : (goals.seeds() ? goals.seeds() : 120);
    std::vector<FightSpec> fights;
    if (!checkPath.empty() && !players) {
      // What the goals ask for: each player on the levels its goals name, and Survival.
      for (const GoalPlayer& p : goals.players()) {
        std::vector<int> levels;
        bool needsSurvival = false;
        goals.Needs(p.name, levels, needsSurvival);
        // Level 0 stands for Survival in the fight list. It can't exceed the story's last level,
        // so the check below lets it through.
        if (needsSurvival) levels.push_back(0);
        for (int level : levels)
          if (level > MaxLevelOf(scratch)) return fail(checkPath + " names level " + std::to_string(level) +
                                                       ", the story has " + std::to_string(MaxLevelOf(scratch)));
        // Built player by player, because each one may need other levels; a single call for all
        // would pair every player with every level.
        const std::vector<FightSpec> more = SimSweep::Fights({p.bot}, {p.aimError}, levels, seeds, firstSeed, skills);
        fights.insert(fights.end(), more.begin(), more.end());
      }
    } else {
      std::vector<int> levels;
      // Story levels are left out only when --survival comes without --levels. "--survival
      // --levels 1-3" gives 1, 2, 3, 0, and neither option gives the whole story.
      if (!levelsText.empty() || !survival) {
        if (!ParseLevels(levelsText.empty() ? "1-" + std::to_string(MaxLevelOf(scratch)) : levelsText,
                         MaxLevelOf(scratch), levels, error))
          return fail(error);
      }
      if (survival) levels.push_back(0);
      const std::vector<std::string> bots = Split(botText);
      std::vector<float> aims;
      for (const std::string& b : bots)
        if (volleyra_app::BotKind kind; !volleyra_app::ParseBotKind(b, kind))
          return fail("--bot wants rule or search, not '" + b + "'");
      for (const std::string& s : Split(aimText)) {
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // Written as a negated range so that "nan", which strtod accepts, is refused too: both
        // comparisons are false for it.
        if (s.empty() || *end || !(d >= 0 && d <= 45)) return fail("--aim-error wants degrees from 0 to 45, not '" + s + "'");
        aims.push_back(static_cast<float>(d));
      }
      fights = SimSweep::Fights(bots, aims, levels, seeds, firstSeed, skills);
    }
    // Taken from the whole list, before slicing, so that all slices of a sweep carry the same
    // print, and while the scratch folder still exists.
    const std::string print = SweepPrint(fights, scratch);
    std::vector<FightSpec> slice;
    // A slice is chosen by position in the full list, so every machine must build the same list in
    // the same order, from the same options.
    for (size_t i = 0; i < fights.size(); ++i)
      if (shard.Holds(i)) slice.push_back(fights[i]);
    std::vector<FightRow> played;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = SimSweep::Play(slice, scratch, maxMinutes * 60 * 60, static_cast<int>(jobs), true, played, error);
    // Removed before `ok` is looked at, so a failed sweep leaves no scratch folder either.
    fs::remove_all(scratch);
    if (!ok) {
      std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
      return 1;
    }
    if (!SimSweep::Write(outDir, played, error)) {
      std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
      return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // No more workers are reported than there were fights: 3 fights with --jobs 8 show 3. The time
    // includes writing the two files.
    std::printf("volleyra-sim: %zu fights in %.1f s with %lld workers; wrote %s/runs.csv and %s/summary.csv\n",
                played.size(), seconds, std::min<long long>(jobs, static_cast<long long>(slice.size())), outDir.c_str(),
                outDir.c_str());
    ReportUndecided(played, maxMinutes);
    // A slice holds only part of the fights, so the goals are not checked here, even under
    // --check; that is left to the merge. shard.txt records the slice, the fight count of the
    // whole sweep and its print.
    if (!shardText.empty()) {
      std::ofstream(outDir + "/shard.txt") << shard.index << "/" << shard.count << "\n"
                                           << fights.size() << "\n"
                                           << print << "\n";
      std::printf("volleyra-sim: slice %d/%d of %s; join the slices with --merge\n", shard.index, shard.count,
                  print.c_str());
    } else if (!CheckGoals(goals, goalsPath, played, outDir) && !checkPath.empty()) {
      status = 3;
    }
    if (!reportDir.empty() && reportDir != outDir) {
      std::fprintf(stderr, "volleyra-sim: --report %s is not this run's --out %s; writing the report for %s\n",
                   reportDir.c_str(), outDir.c_str(), reportDir.c_str());
    }
  }
  // Comes last, so it can draw what a merge or sweep of the same call has just written. If it
  // fails, 1 is returned in place of a status of 3.
  if (!reportDir.empty()) {
    if (!SimReport::Write(reportDir, goals, error)) {
      std::fprintf(stderr, "volleyra-sim: %s\n", error.c_str());
      return 1;
    }
    std::printf("volleyra-sim: wrote %s/report.html\n", reportDir.c_str());
  }
  return status;
}
