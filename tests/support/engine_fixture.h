#pragma once
// Headless test fixture: a fresh engine with a virtual clock for every test, helpers to build
// objects and step frames. Input helpers live in input_driver.h.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace testsupport {

// A scratch folder removed when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  // Rebuilds the engine (for tests that restart the game over the same data).
  void RestartEngine();

  platform::Engine& engine() { return *engine_; }
  platform::Scene& scene() { return engine_->scene(); }
  platform::GameObject* Make(const std::string& name, platform::Transform* parent = nullptr) {
    return scene().CreateGameObject(name, parent);
  }
  void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
  }
  // Steps frames of `dt` until `seconds` of game time have passed.
  void StepSeconds(float seconds, float dt = kFrame);
  // Steps until the predicate holds; false if it never did within maxSeconds of game time.
  template <class Pred>
  bool StepUntil(Pred pred, float maxSeconds, float dt = kFrame) {
    double end = engine_->time().time + maxSeconds;
    while (!pred()) {
      if (engine_->time().time > end) return false;
      engine_->Frame(dt);
    }
    return true;
  }

  platform::EngineConfig config;
  TempDir dataDir;

 private:
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testsupport
