#pragma once
// A short fading streak behind a flying ball: a tapered ribbon through where the ball was in the
// last frames. Every ball writes its ribbon into one shared mesh, so a volley's trails draw as one
// thin, unlayered strip per ball in a single call (a software renderer pays per instance and per
// covered pixel, and discs piled along the path paid for both). When hundreds of balls fly, each
// trail is shorter. The shared mesh keeps its arrays' room from frame to frame, so a volley
// allocates nothing.
#include <array>

#include "board/Ball.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_filter.h"

namespace volleyra_app {

class BallTrail : public platform::ComponentOf<BallTrail> {
 public:
  static constexpr int kMaxSegments = 6;
  // Frames a segment of the ribbon spans.
  static constexpr int kSpacing = 2;

  static constexpr uint8_t kShowOnlyCallbacks = kLateUpdate;  // nothing drawn, nothing to build

  platform::Ref<Corvane::Volleyra::Ball> ball;
  // The mesh every trail of the board writes into (an object outside the ball, drawn in world space).
  platform::Ref<platform::MeshFilter> strip;
  int length = 0;     // segments, while few balls fly
  float width = 1;    // at the ball; the ribbon narrows to a point at its end
  float alpha = 0.42f;  // at the ball; it fades out along the ribbon
  platform::Color color = platform::Color::white();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // A ribbon of `points` (newest first) into `mesh`: two vertices a point, narrowing and fading.
  void AppendRibbon(platform::Mesh& mesh, const platform::Vector3* points, int count) const;

 private:
  static constexpr int kHistory = kMaxSegments * kSpacing + 1;
  std::array<platform::Vector3, kHistory> history_{};
  int head_ = 0, filled_ = 0;
};

}  // namespace volleyra_app
