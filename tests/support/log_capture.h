#pragma once
// Collects the debug log while it lives (and keeps stderr quiet), so a test can check the lines
// and the toasts ("Toast: ..." lines) that a step produced.
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    platform::Debug::SetEchoToStderr(false);
    level_ = platform::Debug::Level();
    platform::Debug::SetLevel(platform::LogLevel::Debug);  // every line, debug ones too
    id_ = platform::Debug::AddSink([this](bool isError, std::string_view line) {
      lines.emplace_back(line);
      if (isError) errors.emplace_back(line);
    });
  }
  ~LogCapture() {
    platform::Debug::RemoveSink(id_);
    platform::Debug::SetLevel(level_);
    platform::Debug::SetEchoToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  // The messages toasted so far, in order.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind("Toast: ", 0) == 0) out.push_back(l.substr(7));
    return out;
  }
  void Clear() {
    lines.clear();
    errors.clear();
  }

  std::vector<std::string> lines;
  std::vector<std::string> errors;

 private:
  int id_ = 0;
  platform::LogLevel level_ = platform::LogLevel::Normal;
};

}  // namespace testsupport
