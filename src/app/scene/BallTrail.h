#pragma once
// A short fading trail behind a flying ball: a few discs placed where the ball was in the last
// frames. The discs are made with the template and only moved, so a volley allocates nothing.
#include <array>

#include "board/Ball.h"
#include "platform/core/engine.h"

namespace volleyra_app {

class BallTrail : public platform::ComponentOf<BallTrail> {
 public:
  static constexpr int kMaxPieces = 6;
  // Frames between two pieces of the trail.
  static constexpr int kSpacing = 2;

  static constexpr uint8_t kShowOnlyCallbacks = kLateUpdate;  // the pieces stay hidden

  platform::Ref<Corvane::Volleyra::Ball> ball;
  std::array<platform::Ref<platform::Transform>, kMaxPieces> pieces{};
  int length = 0;  // pieces in use
  float pieceScale = 1;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Hide();
  static constexpr int kHistory = kMaxPieces * kSpacing + 1;
  std::array<platform::Vector3, kHistory> history_{};
  int head_ = 0, filled_ = 0;
  bool shown_ = true;
};

}  // namespace volleyra_app
