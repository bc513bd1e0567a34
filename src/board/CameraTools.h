#pragma once
// The world rectangle the board camera sees.
#include "platform/core/math.h"

namespace platform {
class Camera;
}

class CameraTools {
 public:
  // Of the board camera (CameraManager::CalculateCam); an empty rectangle when there is none.
  static platform::Rect GetScreenRect();
  // Of an orthographic camera: 2 x orthographicSize high, aspect times that wide, centred on it.
  static platform::Rect GetScreenRect(const platform::Camera& camera);
};
