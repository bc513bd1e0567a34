/*
 * Holds the scene's state behind a private struct: a copy of the options and a borrowed engine
 * pointer, so the engine must outlive the scene.
 */
#include "game_scene.h"

#include <cstdio>

namespace volleyra_app {

struct GameScene::State {
  platform::Engine* engine = nullptr;
  Options options;
};

GameScene::GameScene(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because unique_ptr needs the complete State type to delete it.
GameScene::~GameScene() = default;

std::unique_ptr<GameScene> GameScene::Build(platform::Engine& engine, const Options& options, std::string& error) {
  auto state = std::make_unique<State>();
  state->engine = &engine;
  state->options = options;
  return std::unique_ptr<GameScene>(new GameScene(std::move(state)));
}

void GameScene::BeforeFrame() {}

bool GameScene::finished() const { return false; }

void GameScene::PrintSummary() const {
  std::printf("volleyra: %lld frames\n", static_cast<long long>(state_->engine->time().frameCount));
}

}  // namespace volleyra_app
