#include "story/CameraManager.h"

void CameraManager::Awake() {
  startPos = transform()->position();
  Instantiate = this;
  CalculateCam = _CalculateCam;
}

void CameraManager::ResetPosition() { transform()->SetPosition(startPos); }

void CameraManager::FlameOff() {
  // The torches arrive with the battle sets; until a set hands them over there is nothing to put out.
}
