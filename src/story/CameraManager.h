#pragma once
// The 3D camera director: turns from the title angle to the play angle (whose end spawns the
// enemy), follows the enemy's view point, shakes on impacts and always returns to where it was
// made, and lights or puts out the torches of the current battle set. It also publishes the board
// camera that layout and input convert through.
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/transform_tweens.h"

class Flame;

class CameraManager : public platform::ComponentOf<CameraManager> {
 public:
  static inline platform::Ref<CameraManager> Instantiate;
  static inline platform::Ref<platform::Camera> CalculateCam;

  platform::Ref<platform::Camera> _CalculateCam;
  platform::Vector3 startAngle;
  platform::Vector3 playAngle;
  float RotateDuration = 1.0f;
  platform::RotateMode rotateMode = platform::RotateMode::Fast;
  platform::Ref<Flame> Flame1;
  platform::Ref<Flame> Flame2;
  float lookSpeed = 2.0f;
  bool StartLookEnermy = false;

  void Awake() override;
  void LateUpdate() override;

  void LookAtStartAngle();
  void LookAtPlayAngle();
  void SpawEnermy();
  void LookAtEnermy();
  void ShakeCam(float camShakeDuration, float camShakeStrength, float camShakeRandomness, int camShakeVibra);
  // Every shake ends here, so the camera never drifts.
  void ResetPosition();
  void FlameOn();
  void FlameOff();
  // Raises the screen controller's play-button event after a second.
  void StartGame();

  platform::Vector3 startPosition() const { return startPos; }

 private:
  platform::Async startGameAsync();
  platform::Vector3 startPos;
};
