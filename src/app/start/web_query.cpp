#include "web_query.h"

#include "options.h"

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

bool ParsesAlone(const std::vector<std::string>& args) {
  std::string ignored;
  return ParseOptions(args, ignored).has_value();
}

}  // namespace

std::optional<std::vector<std::string>> ArgsFromQuery(const std::string& query, std::string& error) {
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
      error = "the address has a malformed escape in '" + pair + "'";
      return std::nullopt;
    }
    if (key.empty() || key.front() == '-') {
      error = "the address has a bad option name '" + key + "'";
      return std::nullopt;
    }
    if (key == "data-dir" || key == "screenshot") {
      error = "--" + key + " is for the desktop game only";
      return std::nullopt;
    }
    const std::string option = "--" + key;
    const bool flagLike = value.empty() || value == "1" || value == "true";
    if (flagLike && ParsesAlone({option})) {
      args.push_back(option);
    } else if (!value.empty()) {
      args.push_back(option);
      args.push_back(value);
    } else {
      args.push_back(option);  // let the options parser say what is missing
    }
  }
  return args;
}

}  // namespace volleyra_app
