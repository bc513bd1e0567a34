#pragma once
// The page's address stands in for the command line: `?bot=1&level=1` reads as `--bot --level 1`.
#include <optional>
#include <string>
#include <vector>

namespace volleyra_app {

// Turns a query string (with or without its '?') into command-line arguments. A key whose value is
// empty, "1" or "true" and that takes no value is a switch. Options that name files on this
// machine (--data-dir, --screenshot) have no meaning in a page and are refused, as are malformed
// escapes; null with the reason in `error`.
std::optional<std::vector<std::string>> ArgsFromQuery(const std::string& query, std::string& error);

}  // namespace volleyra_app
