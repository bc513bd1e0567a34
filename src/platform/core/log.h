#pragma once
// The debug log: plain lines, normal or error. Lines go to stderr and to any installed sinks
// (the desktop build adds a log file in the data directory, and then keeps only errors on stderr).
// Below the normal lines sit debug lines (whole server replies, the same state told again, a line
// per row), written only when the level is debug (--log-level, VOLLEYRA_LOG_LEVEL); sinks receive
// them as normal lines.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Normal, Error };

class Debug {
 public:
  using Sink = std::function<void(bool isError, std::string_view line)>;
  static void Log(std::string_view line);
  static void LogError(std::string_view line);
  static void LogDebug(std::string_view line);
  // The least level written; Normal by default.
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // "debug", "normal" or "error"; false for anything else.
  static bool ParseLevel(std::string_view name, LogLevel& level);
  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Tests turn the stderr echo off to keep their output readable.
  static void SetEchoToStderr(bool echo);
  // With a log file in place, normal lines stay out of the console; errors are still echoed.
  static void SetEchoNormalLines(bool echo);
};

}  // namespace platform
