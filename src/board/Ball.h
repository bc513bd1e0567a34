#pragma once
// A ball: straight constant-speed travel in the board plane with its own collision handling. Every
// physics step it moves, casts a short ray ahead and turns about the surface normal the ray
// reports. Bricks and super cells are hit through that ray; pickups are passed through; the floor
// is run into until the ball's trigger contact with it reports the landing.
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/physics/layer_mask.h"

#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"

namespace Corvane::Volleyra {

class Ball : public platform::ComponentOf<Ball> {
 public:
  Ball() = default;
  Ball(const Ball&) = default;

  // Raised when the ball touches the floor.
  platform::Event<Ball*> HitFloor;

  int BallDamage = 1;
  bool IsMoving = true;

  platform::Color X2BaseColor{1.0f, 0.35f, 0.1f, 1};
  platform::Color X2EmissionColor{1.0f, 0.3f, 0.05f, 1};
  platform::Color BaseColor = platform::Color::white();
  platform::Color EmissionColor = platform::Color::black();

  float Speed() const { return speed_; }
  void Speed(float v) { speed_ = v; }
  platform::Vector3 Direction() const { return direction_; }
  void Direction(platform::Vector3 d) { direction_ = d; }

  // Scene wiring.
  // `source` may be shared by every ball (a template's reference to an object outside it is kept).
  void Wire(platform::MeshRenderer* body, platform::AudioSource* source, platform::AudioClipPtr hitBrick,
            platform::AudioClipPtr hitPickable, platform::LayerMask checkLayers);
  void SetTimeToConsiderBeingStuck(float seconds) { timeToConsiderBeingStuck = seconds; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

  float stuckTimer() const { return timer; }
  float idleTimer() const { return idle; }
  float timeToBeStuck() const { return timeToConsiderBeingStuck; }
  platform::Vector3 stuckNudge() const { return baseOffsetDirection; }
  platform::MeshRenderer* bodyRenderer() const { return renderer.get(); }

 private:
  // Lands a ball that has left the board past a wall; true when it had.
  bool Escaped();
  void SetLook(bool x2);
  void PlayOnce(const platform::AudioClipPtr& clip);

  platform::Ref<platform::AudioSource> source;
  platform::AudioClipPtr hitBrick;
  platform::AudioClipPtr hitPickable;
  platform::LayerMask checkLayers = platform::LayerMask::Everything();
  float speed_ = 0;
  platform::Vector3 direction_;
  float timeToConsiderBeingStuck = 15.0f;
  float timer = 0;
  float idle = 0;  // seconds since this ball last changed the board
  platform::Vector3 baseOffsetDirection = platform::Vector3::down() * 0.1f;
  platform::Ref<platform::MeshRenderer> renderer;
  // The look last given to the body (-1: none yet), so a steady flight writes no material.
  int look_ = -1;
};

}  // namespace Corvane::Volleyra
