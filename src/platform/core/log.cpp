/*
 * Filters log lines by level and passes the rest through Write to stderr and then to the sinks, in
 * the order they were added. Settings and sinks share one LogState; the echo switches affect
 * stderr alone, so sinks still get lines the console leaves out.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace platform {
namespace {
struct LogState {
  std::vector<std::pair<int, Debug::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
  bool echoNormal = true;
  LogLevel level = LogLevel::Normal;
};
LogState& State() {
  static LogState s;
  return s;
}
void Write(bool isError, std::string_view line) {
  LogState& s = State();
  if (s.echo && (isError || s.echoNormal)) {
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(line.size()), line.data());
  }
  for (auto& [id, sink] : s.sinks) sink(isError, line);
}
}  // namespace

void Debug::Log(std::string_view line) {
  if (State().level <= LogLevel::Normal) Write(false, line);
}
void Debug::LogError(std::string_view line) { Write(true, line); }
void Debug::LogDebug(std::string_view line) {
  if (State().level == LogLevel::Debug) Write(false, line);
}

void Debug::SetLevel(LogLevel level) { State().level = level; }
LogLevel Debug::Level() { return State().level; }

// An unknown name leaves level as it was.
bool Debug::ParseLevel(std::string_view name, LogLevel& level) {
  if (name == "debug") level = LogLevel::Debug;
  else if (name == "normal") level = LogLevel::Normal;
  else if (name == "error") level = LogLevel::Error;
  else return false;
  return true;
}

// Ids count up from 1 and are not handed out again after removal.
int Debug::AddSink(Sink sink) {
  LogState& s = State();
  s.sinks.emplace_back(s.nextId, std::move(sink));
  return s.nextId++;
}

void Debug::RemoveSink(int id) {
  std::erase_if(State().sinks, [id](const auto& p) { return p.first == id; });
}

void Debug::SetEchoToStderr(bool echo) { State().echo = echo; }

void Debug::SetEchoNormalLines(bool echo) { State().echoNormal = echo; }

}  // namespace platform
