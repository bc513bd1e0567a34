#pragma once
// The real game at a fight's first aim with a volley of many balls in flight and every piece of
// board feedback busy: balls fly side to side between the walls at heights spread under the bricks
// (a trail behind each), and each step hits two bricks the way a ball does (flash, wobble, new
// number) and fires a burst, a flash and a floating "+1" through the board's own pools. The bricks
// cannot break and the balls never land, so the scene stays the same from step to step. Benchmarks count the heap allocations of
// a step with it (alloc_counter): the goal is none.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/BoardEffects.h"
#include "board/Ball.h"
#include "board/Cell.h"
#include "board/GameManager.h"
#include "board/Player.h"
#include "game_scene.h"
#include "options.h"
#include "platform/core/engine.h"

namespace benchsupport {

class VolleyStage {
 public:
  // Builds the game on `engine` and launches `balls` balls; false with a reason in `error`.
  bool Build(platform::Engine& engine, int balls, std::string& error) {
    using namespace Corvane::Volleyra;
    engine_ = &engine;
    volleyra_app::Options o;
    o.level = 1;
    o.dataDir = "/tmp/volleyra-bench-volley";
    game_ = volleyra_app::GameScene::Build(engine, o, error);
    if (!game_) return false;
    for (int i = 0; i < 600 && !(Player::Instantiate && Player::Instantiate->isSubscribed()); ++i) Frame();
    Player* player = Player::Instantiate.get();
    GameManager* gm = GameManager::Instantiate.get();
    if (!player || !gm || !player->isSubscribed() || !volleyra_app::BoardEffects::instance) {
      error = "the fight never reached its first aim";
      return false;
    }
    float lowestBrick = 1e9f;
    for (auto& c : gm->cells())
      if (platform::GameObject* go = c.get())
        if (Cell* cell = go->GetComponent<Cell>()) {
          cell->Count(900000);  // hit without end, never broken
          bricks_.push_back(cell);
          lowestBrick = std::min(lowestBrick, go->transform()->position().y);
        }
    if (bricks_.empty()) {
      error = "the first rows have no bricks";
      return false;
    }
    player->UnsubscribeToInputManager();
    while (static_cast<int>(player->balls.size()) < balls) player->AddBall();
    Frame();
    const platform::Rect field = volleyra_app::BoardEffects::instance->field();
    const float pitch = volleyra_app::BoardEffects::instance->pitch();
    const float low = player->transform()->position().y + pitch, high = lowestBrick - pitch;
    for (size_t i = 0; i < player->balls.size(); ++i) {
      Ball* b = player->balls[i].get();
      const float f = static_cast<float>(i) / static_cast<float>(player->balls.size());
      b->transform()->SetPosition({field.x + field.width * (0.1f + 0.8f * f), low + (high - low) * f, 0});
      if (!ball_) ball_ = b;
      b->Direction(i % 2 ? platform::Vector3::right() : platform::Vector3::left());
      b->Speed(gm->speed);
      b->IsMoving = true;
      b->SetTimeToConsiderBeingStuck(1e9f);  // wall to wall for good: never nudged down to land
    }
    field_ = field;
    return true;
  }

  // One frame of one fixed step, with one of each effect fired.
  void Step() {
    volleyra_app::BoardEffects* fx = volleyra_app::BoardEffects::instance.get();
    const float f = static_cast<float>(step_++ % 17) / 17.0f;
    const platform::Vector3 at{field_.x + field_.width * f, field_.y + field_.height * (1.0f - f), -0.5f};
    fx->Burst(at, {1.0f, 0.5f * f, 0.2f, 1});
    fx->Flash(at, {0.9f, 0.9f, 0.3f, 1});
    fx->FloatText(at, "+1", {1, 1, 1, 1});
    for (int k = 0; k < 2; ++k)
      if (Corvane::Volleyra::Cell* cell = bricks_[(step_ * 2 + k) % bricks_.size()].get()) cell->BallHit(ball_.get());
    Frame();
  }

  int ballsInFlight() const {
    int n = 0;
    if (auto* player = Corvane::Volleyra::Player::Instantiate.get())
      for (auto& b : player->balls)
        if (b && b->IsMoving) ++n;
    return n;
  }

 private:
  void Frame() {
    game_->BeforeFrame();
    engine_->Frame(0.02f);
  }

  platform::Engine* engine_ = nullptr;
  std::unique_ptr<volleyra_app::GameScene> game_;
  platform::Rect field_{};
  std::vector<platform::Ref<Corvane::Volleyra::Cell>> bricks_;
  platform::Ref<Corvane::Volleyra::Ball> ball_;
  int step_ = 0;
};

}  // namespace benchsupport
