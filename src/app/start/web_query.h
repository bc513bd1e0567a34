#pragma once
// The page's address stands in for the command line: `?bot&level=1` reads as `--bot --level 1`,
// `?bot=search` as `--bot=search`. An address is typed or shared by people, so a bad or unknown
// option never stops the page: it is left out, and named with the reason.
#include <string>
#include <vector>

#include "options.h"

namespace volleyra_app {

struct PageOptions {
  Options options;
  // One line per option left out: what it was and why.
  std::vector<std::string> ignored;
};

// Reads a query string (with or without its '?'), option by option: a key whose value is empty,
// "1" or "true" and that takes no value is a switch; otherwise `--key=value`, then `--key value`.
// Options that name files on this machine or only make sense without a page are left out, as
// are malformed escapes and options that cannot be honoured (a level the story lacks).
PageOptions OptionsFromQuery(const std::string& query);

// The options a page takes, written as address options (`?help`).
std::string PageUsageText();

}  // namespace volleyra_app
