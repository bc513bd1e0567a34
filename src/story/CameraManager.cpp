/*
 * Turns the battle camera between two set angles with tweens, then steers it toward the current
 * enemy in every late update. The end of the turn to the play angle drives the flow: it has the
 * board spawn the enemy, readies the hero and raises the flag that LateUpdate waits for. Shakes
 * move only the position, which goes back to the point stored in Awake, so they don't disturb the
 * rotation.
 */
#include "story/CameraManager.h"

#include <cmath>
#include <exception>

#include "board/GameManager.h"
#include "platform/input/input.h"
#include "story/Character.h"
#include "story/DataManager.h"
#include "story/Flame.h"
#include "screens/UIManager.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// Normalised linear interpolation, the short way round.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  // A quaternion and its negation are the same rotation, so negating the target when the dot
  // product is negative keeps the blend on the smaller arc.
  if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Near-zero length can't be normalised without dividing by almost nothing, so the target itself
  // is returned.
  if (n < 1e-9f) return b;
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

void CameraManager::Awake() {
  // Taken once on waking, so the camera must already stand in its place before its object is
  // activated.
  startPos = transform()->position();
  Instantiate = this;
  // A board camera published by the board's own builder stays when this director has none.
  if (_CalculateCam) CalculateCam = _CalculateCam;
  LookAtStartAngle();
}

void CameraManager::LookAtStartAngle() {
  platform::DORotate(transform(), startAngle, RotateDuration, rotateMode)
      .SetEase(platform::Ease::Unset)
      .SetDelay(1.0f);
  if (auto* gm = Corvane::Volleyra::GameManager::Instantiate.get())
    if (platform::GameObject* line = gm->bottomWallLine.get()) line->SetActive(false);
}

void CameraManager::LookAtPlayAngle() {
  // The tween's callback goes through a Ref, so it does nothing if the director is gone when the
  // turn ends.
  platform::Ref<CameraManager> self(this);
  platform::DORotate(transform(), playAngle, RotateDuration, rotateMode).OnComplete([self] {
    if (CameraManager* cam = self.get()) cam->SpawEnermy();
  });
}

void CameraManager::SpawEnermy() {
  if (auto* gm = Corvane::Volleyra::GameManager::Instantiate.get()) gm->SpawEnermy();
  if (Character* hero = Character::Instantiate.get()) hero->GetReady();
  StartLookEnermy = true;
}

void CameraManager::LookAtEnermy() {
  DataManager* data = DataManager::Instantiate.get();
  Enermy* enemy = data ? data->CurrentEnermy.get() : nullptr;
  if (!enemy) return;
  Vector3 dir = enemy->viewPosition() - transform()->position();
  // A camera standing on the view point has no direction to look in.
  if (dir.magnitude() < 1e-6f) return;
  Quaternion desired = Quaternion::LookRotation(dir, Vector3::up());
  // The share of the remaining turn made this frame: 0.02 s at speed 2.5 gives 0.05. Clamping to 1
  // makes a very long frame land on the target instead of swinging past it.
  float t = platform::Mathf::Clamp01(platform::Time::deltaTime() * lookSpeed);
  transform()->SetRotation(Nlerp(transform()->rotation(), desired, t));
}

void CameraManager::ShakeCam(float camShakeDuration, float camShakeStrength, float camShakeRandomness,
                             int camShakeVibra) {
  platform::Ref<CameraManager> self(this);
  platform::DOShakePosition(transform(), camShakeDuration, camShakeStrength, camShakeVibra, camShakeRandomness,
                            false, true)
      .OnComplete([self] {
        if (CameraManager* cam = self.get()) cam->ResetPosition();
      });
}

void CameraManager::ResetPosition() { transform()->SetPosition(startPos); }

void CameraManager::FlameOn() {
  if (Flame* f = Flame1.get()) f->On();
  if (Flame* f = Flame2.get()) f->On();
}

void CameraManager::FlameOff() {
  if (Flame* f = Flame1.get()) f->Off();
  if (Flame* f = Flame2.get()) f->Off();
}

void CameraManager::StartGame() { startGameAsync(); }

platform::Async CameraManager::startGameAsync() {
  // StartGame drops the returned Async, so an exception from the event's subscribers is caught and
  // logged here, where it can still be seen.
  try {
    co_await platform::Delay(1000);
    if (auto* ui = Corvane::Volleyra::UIManager::Instantiate.get())
      if (ui->PlayButtonClicked.HasSubscribers()) ui->PlayButtonClicked.Invoke();
  } catch (const std::exception& e) {
    platform::Debug::LogError(e.what());
  }
}

void CameraManager::LateUpdate() {
  if (StartLookEnermy) LookAtEnermy();
}
