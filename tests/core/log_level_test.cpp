// The log's levels: debug lines only at the debug level, errors at every level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

using platform::Debug;
using platform::LogLevel;

// Sends one line of each kind through a temporary sink at every level and compares what arrives,
// then checks which level names parse.
TEST(LogLevelTest, EachLevelWritesItsLinesAndThoseAbove) {
  struct Case {
    LogLevel level;
    std::vector<std::string> written;
  } cases[] = {
      {LogLevel::Debug, {"debug", "normal", "error"}},
      {LogLevel::Normal, {"normal", "error"}},
      {LogLevel::Error, {"error"}},
  };
  Debug::SetEchoToStderr(false);
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // The sink holds a reference to this round's lines, so it must be removed before they go out
    // of scope.
    const int sink = Debug::AddSink([&](bool, std::string_view line) { lines.emplace_back(line); });
    Debug::SetLevel(c.level);
    Debug::LogDebug("debug");
    Debug::Log("normal");
    Debug::LogError("error");
    Debug::RemoveSink(sink);
    EXPECT_EQ(lines, c.written) << static_cast<int>(c.level);
  }
  // Level and echo outlive the test, so later tests need them put back.
  Debug::SetLevel(LogLevel::Normal);
  Debug::SetEchoToStderr(true);

  // Starts at a different level, so the check below proves that parsing wrote it.
  LogLevel level = LogLevel::Error;
  EXPECT_TRUE(Debug::ParseLevel("debug", level));
  EXPECT_EQ(level, LogLevel::Debug);
  for (const char* bad : {"", "Debug", "info", "verbose"}) EXPECT_FALSE(Debug::ParseLevel(bad, level)) << bad;
}

}  // namespace
