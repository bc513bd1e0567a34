#pragma once
// The 3D camera director. Publishes the board camera that layout and input convert through.
#include "platform/core/engine.h"
#include "platform/render/camera.h"

class CameraManager : public platform::ComponentOf<CameraManager> {
 public:
  static inline platform::Ref<CameraManager> Instantiate;
  static inline platform::Ref<platform::Camera> CalculateCam;

  platform::Ref<platform::Camera> _CalculateCam;
  bool StartLookEnermy = false;

  void Awake() override;

  // Every shake ends here, so the camera never drifts.
  void ResetPosition();
  void FlameOff();

 private:
  platform::Vector3 startPos;
};
