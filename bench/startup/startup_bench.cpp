// Start-up: the game binary's headless start (every designer file read, the whole scene built, one
// frame) against a bare engine's start in a process of its own (goal: a ratio under 2). Both are
// whole processes, so loading the program counts on both sides.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"

extern char** environ;

namespace {

std::string g_self;

double RunSeconds(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_HeadlessStartAgainstBareEngine(benchmark::State& state) {
  const std::string data = (std::filesystem::temp_directory_path() / ("volleyra-bench-startup-" + std::to_string(getpid()))).string();
  double game = 0, bare = 0;
  int runs = 0;
  for (auto _ : state) {
    game += RunSeconds({VOLLEYRA_BINARY, "--headless", "--frames", "1", "--data-dir", data});
    bare += RunSeconds({g_self, "--bare-engine"});
    ++runs;
  }
  std::filesystem::remove_all(data);
  state.counters["game_start_ms"] = game / runs * 1000;
  state.counters["bare_start_ms"] = bare / runs * 1000;
  state.counters["startup_ratio"] = game / bare;
}
BENCHMARK(BM_HeadlessStartAgainstBareEngine)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare-engine") == 0) {
    platform::EngineConfig config;
    config.headless = true;
    platform::Engine engine(config);
    engine.Frame(1.0f / 60.0f);
    return 0;
  }
  g_self = std::filesystem::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
