/*
 * Turns the command line into an Options value, or into an error text and no value. ParseOptions
 * walks the arguments once from left to right and stops at the first bad one; options that take a
 * value consume the next argument. Numbers go through ParseInt, while screen names are checked
 * against the start screen list that also feeds the usage text. A repeated option simply
 * overwrites its earlier value.
 */
#include "options.h"

#include <charconv>

#include "start_screens.h"

namespace volleyra_app {
namespace {
// Accepts the text only if the whole of it is one number within lo and hi, both included. Empty
// text and overflow fail through ec, and "12x" fails because p stops before e. The range is
// checked after parsing, so out may hold a rejected number when this returns false.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e && out >= lo && out <= hi;
}
}  // namespace

std::string UsageText() {
  return "Volleyra: drag back, aim, and send a volley of balls through the bricks.\n"
         "\n"
         "usage: volleyra [options]\n"
         "  --headless            run without a window (no drawing, no sound)\n"
         "  --bot                 let the game aim by itself\n"
         "  --bot-skills          with --bot: the bot also spends skill items\n"
         "  --level N             go straight into story level N\n"
         "  --survival            go straight into a Survival fight\n"
         "  --seed N              make every random draw repeatable\n"
         "  --frames N            stop after N frames\n"
         "  --screenshot FILE     with --frames: render the last frame offscreen and write a PNG\n"
         "  --data-dir DIR        keep saved progress and the log in DIR\n"
         "  --screen NAME         open a screen at start: " + StartScreenNames() + "\n"
         "  --lang en|vi          show the texts in English or Vietnamese\n"
         "  --fullscreen          start in fullscreen (F11 toggles)\n"
         "  --version             print the version\n"
         "  --help                this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the option's value and moves i onto it, so the loop does not read it again as an
    // option. The reference a stays bound to the option itself, which lets later messages still
    // use its name. Null means the list ended, with error already filled in.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--bot-skills") {
      o.botSkills = true;
    } else if (a == "--survival") {
      o.survival = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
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
      // Zero is refused, as the runners treat a count of zero or less as no budget.
      if (!ParseInt(*v, 1, 100000000, n)) {
        error = "--frames wants a positive number, not '" + *v + "'";
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--level") {
      const std::string* v = value("a level number");
      if (!v) return std::nullopt;
      if (!ParseInt(*v, 1, 100000, n)) {
        error = "--level wants a level number, not '" + *v + "'";
        return std::nullopt;
      }
      o.level = static_cast<int>(n);
    } else if (a == "--screenshot") {
      const std::string* v = value("a file name");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--screen") {
      const std::string* v = value("a screen name");
      if (!v) return std::nullopt;
      // Checked while parsing, so a mistyped name is reported with the valid ones before the game
      // is built.
      if (!FindStartScreen(*v)) {
        error = "no screen named '" + *v + "'; screens: " + StartScreenNames();
        return std::nullopt;
      }
      o.screen = *v;
    } else if (a == "--lang") {
      const std::string* v = value("en or vi");
      if (!v) return std::nullopt;
      if (*v != "en" && *v != "vi") {
        error = "--lang wants en or vi, not '" + *v + "'";
        return std::nullopt;
      }
      o.lang = *v;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // Done after the loop so the order of --screenshot and --frames does not matter. A count given
  // by the user is at least 1 and is left alone.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 120;
  return o;
}

}  // namespace volleyra_app
