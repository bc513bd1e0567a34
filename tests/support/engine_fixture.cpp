/*
 * Gives each test its own scratch folder and an engine with a fixed seed that keeps its data
 * there.
 */
#include "engine_fixture.h"

#include <atomic>
#include <random>
#include <unistd.h>

#include "platform/device/random.h"

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test runs apart, the counter keeps folders within one process
  // apart.
  path_ = std::filesystem::temp_directory_path() /
          ("volleyra-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error-code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
  config.headless = true;
  config.seed = 12345;
  config.dataDir = dataDir.str();
  engine_ = std::make_unique<platform::Engine>(config);
  platform::Random::InitState(config.seed);
}

void EngineTest::TearDown() { engine_.reset(); }

void EngineTest::RestartEngine() {
  // Destroyed first, so two engines never share the data folder.
  engine_.reset();
  engine_ = std::make_unique<platform::Engine>(config);
}

void EngineTest::StepSeconds(float seconds, float dt) {
  // The small allowance keeps rounding in the summed frame times from costing an extra frame.
  double end = engine_->time().time + seconds - 1e-6;
  while (engine_->time().time < end) engine_->Frame(dt);
}

}  // namespace testsupport
