#include "web_query.h"

#include <sstream>

namespace volleyra_app {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '+') {
      out += ' ';
    } else if (in[i] == '%') {
      if (i + 2 >= in.size()) return false;
      const int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      const char c = static_cast<char>(hi * 16 + lo);
      if (c == '\0') return false;
      out += c;
      i += 2;
    } else {
      out += in[i];
    }
  }
  return true;
}

// Options of the desktop program that a page cannot honour: files on this machine, no window.
bool DesktopOnly(const std::string& key) {
  for (const char* k : {"data-dir", "screenshot", "stage", "assets", "headless", "fullscreen", "version"})
    if (key == k) return true;
  return false;
}

// The arguments so far with `more` added, if the whole still parses and can be honoured.
bool Accepts(std::vector<std::string> args, const std::vector<std::string>& more, std::string& error) {
  args.insert(args.end(), more.begin(), more.end());
  std::optional<Options> o = ParseOptions(args, error);
  return o && RefuseUnusableOptions(*o, error);
}

}  // namespace

PageOptions OptionsFromQuery(const std::string& query) {
  PageOptions page;
  std::vector<std::string> args;
  size_t start = !query.empty() && query.front() == '?' ? 1 : 0;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    std::string key, value;
    if (!Unescape(pair.substr(0, eq), key) ||
        (eq != std::string::npos && !Unescape(pair.substr(eq + 1), value))) {
      page.ignored.push_back("'" + pair + "': a malformed escape");
      continue;
    }
    if (key.empty() || key.front() == '-') {
      page.ignored.push_back("'" + pair + "': not an option name");
      continue;
    }
    if (DesktopOnly(key)) {
      page.ignored.push_back("'" + pair + "': --" + key + " is for the desktop game only");
      continue;
    }
    const std::string option = "--" + key;
    std::vector<std::vector<std::string>> forms;
    if (value.empty() || value == "1" || value == "true") forms.push_back({option});
    if (!value.empty()) {
      forms.push_back({option + "=" + value});
      forms.push_back({option, value});
    }
    if (value.empty()) forms.push_back({option, value});  // let the parser say what is missing
    std::string reason;
    bool taken = false;
    for (const auto& form : forms) {
      std::string why;
      if (Accepts(args, form, why)) {
        args.insert(args.end(), form.begin(), form.end());
        taken = true;
        break;
      }
      // "unknown option" is the least telling reason when another form names the real fault.
      if (reason.empty() || reason.rfind("unknown option", 0) == 0) reason = why;
    }
    if (!taken) page.ignored.push_back("'" + pair + "': " + reason);
  }
  std::string error;
  if (std::optional<Options> o = ParseOptions(args, error)) page.options = *o;
  return page;
}

std::string PageUsageText() {
  // The desktop's list, each `--name ARG` written as `?name=ARG`, without what a page cannot do.
  std::istringstream in(UsageText());
  std::string out = "Volleyra in a page takes these address options (?a&b=1):\n", line;
  bool skipping = false;
  while (std::getline(in, line)) {
    if (line.rfind("  --", 0) == 0) {
      size_t nameEnd = line.find_first_of(" [", 4);
      const std::string name = line.substr(4, nameEnd == std::string::npos ? std::string::npos : nameEnd - 4);
      skipping = DesktopOnly(name);
      if (skipping) continue;
      std::string rest = nameEnd == std::string::npos ? "" : line.substr(nameEnd);
      if (!rest.empty() && rest[0] == ' ' && rest.size() > 1 && rest[1] != ' ') {
        rest[0] = '=';  // "--level N   text" reads "?level=N   text"

      }
      out += "  ?" + name + rest + "\n";
    } else if (line.rfind("    ", 0) == 0) {
      if (!skipping) out += line + "\n";  // a wrapped description
    }
  }
  // Descriptions name other options too ("with --bot").
  std::string shown;
  shown.reserve(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    if (out.compare(i, 2, "--") == 0) {
      shown += '?';
      ++i;
    } else {
      shown += out[i];
    }
  }
  return shown;
}

}  // namespace volleyra_app
