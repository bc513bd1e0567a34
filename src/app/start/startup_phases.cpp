#include "startup_phases.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/core/log.h"

namespace volleyra_app {
namespace {

using Clock = std::chrono::steady_clock;

struct Phase {
  const char* name;
  Clock::time_point end;
};

constexpr int kMaxPhases = 32;
Phase g_phases[kMaxPhases];
int g_count = 0;
// The processor time the process had used at the first mark: loading the program and its libraries.
double g_loadMs = -1;
// The clock starts with the program's first dynamic initialiser in this file, just before main.
const Clock::time_point g_start = Clock::now();

}  // namespace

void StartupPhases::Mark(const char* name) {
  if (g_loadMs < 0) {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0) g_loadMs = t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }
  if (g_count < kMaxPhases) g_phases[g_count++] = {name, Clock::now()};
}

void StartupPhases::WriteToLog() {
  if (g_count == 0) return;
  std::string line = "start-up (ms):";
  char buffer[64];
  if (g_loadMs >= 0) {
    std::snprintf(buffer, sizeof buffer, " load %.2f (processor time before main);", g_loadMs);
    line += buffer;
  }
  Clock::time_point previous = g_start;
  for (int i = 0; i < g_count; ++i) {
    std::snprintf(buffer, sizeof buffer, " %s %.2f", g_phases[i].name,
                  std::chrono::duration<double, std::milli>(g_phases[i].end - previous).count());
    line += buffer;
    previous = g_phases[i].end;
  }
  std::snprintf(buffer, sizeof buffer, "; in all %.2f",
                std::chrono::duration<double, std::milli>(previous - g_start).count());
  line += buffer;
  platform::Debug::Log(line);
  g_count = 0;
}

}  // namespace volleyra_app
