/*
 * Turns the command line into an Options value and turns down runs that could not work.
 * ParseOptions checks each argument by its own form and range, mostly without looking at the
 * others. RefuseUnusableOptions comes second and checks what needs the disk or several options
 * together: the game's files, the screenshot's path and the story's length. Both report failure by
 * filling `error` with a sentence for the player, and main prints it and exits with code 2. A
 * request for help or the version skips the second step, so it works even when the game's files
 * are missing.
 */
#include "options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>

#include "screenshot_stage.h"
#include "start_screens.h"
#include "platform/data/assets.h"
#include "story/LevelData.h"

namespace volleyra_app {
namespace {
// Accepts only a whole number that fills the entire text: "12x" fails because p stops before e,
// and an empty or overflowing text fails through ec. `out` may already hold the parsed number when
// the range check fails, so callers must not use it after a false result.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && out >= lo && out <= hi;
}
}  // namespace

// The screen and stage names are asked from the code that knows them, while the other lines are
// written by hand. A new option therefore needs a line here as well as a branch in ParseOptions.
std::string UsageText() {
  return "Volleyra: drag back, aim, and send a volley of balls through the bricks.\n"
         "\n"
         "usage: volleyra [options]\n"
         "  --headless            run without a window (no drawing, no sound)\n"
         "  --bot[=rule|search]   let the game aim by itself: a simple rule (the default) or a\n"
         "                        player that replays each volley ahead to pick its aim\n"
         "  --bot-skills          with --bot: the bot also spends skill items\n"
         "  --aim-error DEG       with --bot: a Gaussian aim error of DEG degrees (0 expert,\n"
         "                        1 practised, 3 casual)\n"
         "  --level N             go straight into story level N\n"
         "  --survival            go straight into a Survival fight\n"
         "  --seed N              make every random draw repeatable\n"
         "  --frames N            stop after N frames\n"
         "  --screenshot FILE     with --frames: render the last frame offscreen and write a PNG\n"
         "  --data-dir DIR        keep saved progress and the log in DIR\n"
         "  --screen NAME         open a screen at start: " + StartScreenNames() + "\n"
         "  --stage NAME          with --screenshot: play the fight into a scene first: " + ScreenshotStageNames() + "\n"
         "  --lang en|vi          show the texts in English or Vietnamese\n"
         "  --assets DIR          read the designer files from DIR (laid out like assets/)\n"
         "  --promo-url URL       fetch the list of other games from URL (http or https)\n"
         "  --log-level LEVEL     what the log keeps: debug, normal (the default) or error;\n"
         "                        VOLLEYRA_LOG_LEVEL sets it when this option is absent\n"
         "  --fullscreen          start in fullscreen (F11 toggles)\n"
         "  --sandbox-store       a test store whose purchases complete without any payment\n"
         "  --version             print the version and the commit it was built from\n"
         "  --help                this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // The environment is read before the arguments, so a later --log-level overwrites its level. An
  // empty variable counts as unset, but a wrong one refuses the run even when --log-level is
  // given.
  if (const char* level = std::getenv("VOLLEYRA_LOG_LEVEL"); level && *level &&
      !platform::Debug::ParseLevel(level, o.logLevel)) {
    error = "VOLLEYRA_LOG_LEVEL wants debug, normal or error, not '" + std::string(level) + "'";
    return std::nullopt;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on to the value, so the main loop does not read it again as an option. The next
    // argument is taken whatever it looks like: in "--lang --bot" the language is "--bot", which
    // is then refused. `a` was bound before the step, so messages still name the option.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    // A file or folder name: an empty one would be silently ignored.
    auto name = [&](const char* what) -> const std::string* {
      const std::string* v = value(what);
      if (v && v->empty()) {
        error = a + " needs " + what + ", not an empty name";
        return nullptr;
      }
      return v;
    };
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--bot-skills") {
      o.botSkills = true;
    } else if (a.rfind("--bot=", 0) == 0) {
      o.bot = true;
      // The prefix "--bot=" is six characters long, so "--bot=search" leaves "search". A bare
      // "--bot=" leaves an empty kind, which the next test refuses.
      o.botKind = a.substr(6);
      if (o.botKind != "rule" && o.botKind != "search") {
        error = "--bot wants rule or search, not '" + o.botKind + "'";
        return std::nullopt;
      }
    } else if (a == "--aim-error") {
      const std::string* v = value("degrees");
      if (!v) return std::nullopt;
      char* end = nullptr;
      double deg = std::strtod(v->c_str(), &end);
      // The empty text needs its own test, because strtod then stops at once on the closing zero
      // and looks successful. The range is written as a negated "inside" test so that "nan", which
      // strtod accepts, is refused too: its comparisons are all false.
      if (v->empty() || *end != '\0' || !(deg >= 0 && deg <= 45)) {
        error = "--aim-error wants degrees from 0 to 45, not '" + *v + "'";
        return std::nullopt;
      }
      o.aimError = static_cast<float>(deg);
    } else if (a == "--survival") {
      o.survival = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--sandbox-store") {
      o.sandboxStore = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      // The upper limit is the largest 32-bit unsigned value, so the cast below loses nothing.
      if (!ParseInt(*v, 0, 4294967295LL, n)) {
        error = "--seed wants a number from 0 to 4294967295, not '" + *v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--frames") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      // The limit fits an int, which keeps the cast below exact. The minimum of 1 means a given
      // --frames is never zero or negative, and the screenshot default after the loop depends on
      // that.
      if (!ParseInt(*v, 1, 100000000, n)) {
        error = "--frames wants a positive number, not '" + *v + "'";
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--level") {
      const std::string* v = value("a level number");
      if (!v) return std::nullopt;
      // This is only a rough range; RefuseUnusableOptions compares the number with the story's
      // real length once the assets folder is known.
      if (!ParseInt(*v, 1, 100000, n)) {
        error = "--level wants a level number, not '" + *v + "'";
        return std::nullopt;
      }
      o.level = static_cast<int>(n);
    } else if (a == "--screenshot") {
      const std::string* v = name("a file name");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--data-dir") {
      const std::string* v = name("a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--screen") {
      const std::string* v = value("a screen name");
      if (!v) return std::nullopt;
      if (!FindStartScreen(*v)) {
        error = "no screen named '" + *v + "'; screens: " + StartScreenNames();
        return std::nullopt;
      }
      o.screen = *v;
    } else if (a == "--stage") {
      const std::string* v = value("a stage name");
      if (!v) return std::nullopt;
      if (!IsScreenshotStage(*v)) {
        error = "no stage named '" + *v + "'; stages: " + ScreenshotStageNames();
        return std::nullopt;
      }
      o.stage = *v;
    } else if (a == "--lang") {
      const std::string* v = value("en or vi");
      if (!v) return std::nullopt;
      if (*v != "en" && *v != "vi") {
        error = "--lang wants en or vi, not '" + *v + "'";
        return std::nullopt;
      }
      o.lang = *v;
    } else if (a == "--assets") {
      const std::string* v = name("a folder");
      if (!v) return std::nullopt;
      o.assetsDir = *v;
    } else if (a == "--promo-url") {
      const std::string* v = value("an http:// or https:// address");
      if (!v) return std::nullopt;
      if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
        error = "--promo-url wants an http:// or https:// address, not '" + *v + "'";
        return std::nullopt;
      }
      o.promoUrl = *v;
    } else if (a == "--log-level") {
      const std::string* v = value("debug, normal or error");
      if (!v) return std::nullopt;
      if (!platform::Debug::ParseLevel(*v, o.logLevel)) {
        error = "--log-level wants debug, normal or error, not '" + *v + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // A negative count can only mean that --frames was not given. The default waits until all
  // arguments are read, so --frames and --screenshot may come in either order. 120 frames are two
  // seconds of play.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 120;
  return o;
}

namespace {
bool IsDirectory(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a folder counts as a folder. A path that is missing or cannot
  // be examined counts as none.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether a picture can be written at `path`, without leaving a file behind.
std::string WhyUnwritable(const std::string& path) {
  if (IsDirectory(path)) return "it is a folder";
  const size_t slash = path.rfind('/');
  // "shot.png" gives ".", "out/shot.png" gives "out", and "/shot.png" keeps its one slash, since
  // cutting at position 0 would leave an empty folder name.
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  if (!IsDirectory(dir)) return "there is no folder " + dir;
  // An existing file must itself be writable, because it will be overwritten. For a new file the
  // folder decides, since creating an entry needs write permission there.
  if (::access(path.c_str(), F_OK) == 0 ? ::access(path.c_str(), W_OK) != 0 : ::access(dir.c_str(), W_OK) != 0)
    return "permission denied";
  return "";
}
}  // namespace

// Returns true when the options can be used, and false with the reason in `error` when they
// cannot. main calls it after ParseOptions and starts the game only on true.
bool RefuseUnusableOptions(const Options& o, std::string& error) {
  // ParseOptions stores no level below 1, so a value above zero means that --level was given.
  if (o.survival && o.level > 0) {
    error = "--survival and --level cannot go together: Survival picks its own level";
    return false;
  }
  if (o.assetsDir.empty() && !platform::Assets::HasGameFiles(platform::Assets::Directory())) {
    error = "the game's files are missing: looked in ";
    const std::vector<std::string> dirs = platform::Assets::SearchedDirectories();
    // Two folders read as "looked in A and B"; the first one gets no joining word.
    for (size_t i = 0; i < dirs.size(); ++i) error += (i == 0 ? "" : " and ") + dirs[i];
    error += " (reinstall the game, or give --assets DIR)";
    return false;
  }
  if (!o.assetsDir.empty()) {
    if (!IsDirectory(o.assetsDir)) {
      error = "--assets " + o.assetsDir + ": no such folder";
      return false;
    }
    // An empty name means that nothing is missing. Only the first missing file is named, so a
    // folder lacking several is refused again until the last one is there.
    if (std::string missing = platform::Assets::FirstMissingFile(o.assetsDir); !missing.empty()) {
      error = "--assets " + o.assetsDir + " lacks " + missing;
      return false;
    }
  }
  if (!o.screenshot.empty()) {
    // Asked before the game is built, so a bad path is reported at once and not after all the
    // frames have been played.
    if (std::string why = WhyUnwritable(o.screenshot); !why.empty()) {
      error = "--screenshot " + o.screenshot + " cannot be written: " + why;
      return false;
    }
  }
  if (o.level > 0) {
    // The story's length comes from its data; a broken file is reported when the game builds.
    const std::string dir = o.assetsDir.empty() ? platform::Assets::Directory() : o.assetsDir;
    try {
      LevelData levels = LevelData::Load(dir + "/config/levels.json");
      // The last level itself is allowed: with a MaxLevel of 40, level 40 starts and 41 is
      // refused.
      if (o.level > levels.MaxLevel) {
        error = "--level " + std::to_string(o.level) + ": the story has levels 1 to " + std::to_string(levels.MaxLevel);
        return false;
      }
    } catch (const std::exception&) {
    }
  }
  return true;
}

}  // namespace volleyra_app
