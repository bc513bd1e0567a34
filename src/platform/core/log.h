#pragma once
// The debug log: plain lines, normal or error. Lines go to stderr and to any installed sinks
// (the desktop build adds a log file in the data directory, and then keeps only errors on stderr).
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Debug {
 public:
  using Sink = std::function<void(bool isError, std::string_view line)>;
  static void Log(std::string_view line);
  static void LogError(std::string_view line);
  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Tests turn the stderr echo off to keep their output readable.
  static void SetEchoToStderr(bool echo);
  // With a log file in place, normal lines stay out of the console; errors are still echoed.
  static void SetEchoNormalLines(bool echo);
};

}  // namespace platform
