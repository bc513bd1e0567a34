#pragma once
// The system clipboard. The window installs the desktop's clipboard when it opens; without a
// window (headless runs, tests) the text stays in the process, so "Copy link" still works.
#include <functional>
#include <string>

namespace platform {

class Clipboard {
 public:
  static void SetText(const std::string& text);
  static std::string GetText();

  struct Backend {
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
  };
  // An empty backend restores the in-process clipboard.
  static void SetBackend(Backend backend);
};

}  // namespace platform
