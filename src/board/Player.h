#pragma once
// The launcher on the bottom line. It owns the balls: the player drags back like a slingshot, dots
// preview the aim, and a release at an allowed angle sends every ball one after another. Landing
// balls stop on the launcher line, the launcher follows them, and the last landing gathers the
// balls and ends the turn.
#include <vector>

#include "board/Ball.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace Corvane::Volleyra {

class Player : public platform::ComponentOf<Player> {
 public:
  static inline platform::Ref<Player> Instantiate;

  std::vector<platform::Ref<Ball>> balls;
  int BallDamage = 1;
  platform::Action TurnEnded;

  platform::Color X2BaseColor{1.0f, 0.4f, 0.1f, 1};
  platform::Color X2EmissionColor{1.0f, 0.35f, 0.05f, 1};
  platform::Color BaseColor = platform::Color::white();
  platform::Color EmissionColor = platform::Color::black();

  // While true the launcher stays off the input (the shop and pause screens hold it).
  bool IsCannotSubc = false;

  float Speed() const { return speed_; }
  void Speed(float v) { speed_ = v; }
  float SpawnFrequency() const { return spawnFrequency_; }
  void SpawnFrequency(float v) { spawnFrequency_ = v; }
  float BallScale() const { return ballScale_; }
  void BallScale(float v) { ballScale_ = v; }
  bool AllBallsStoped() const { return stopedBallsCount == static_cast<int>(balls.size()); }

  // Scene wiring.
  void Wire(Ball* ballTemplate, platform::GameObject* dotTemplate, platform::TextMesh* remainingLabel,
            platform::GameObject* body, platform::MeshRenderer* bodyRenderer);
  void SetOffsetRotation(float degrees) { offsetRotation = degrees; }
  void SetNumberOfDots(float n) { numberOfDots = n; }

  void Awake() override;
  void OnDestroy() override;

  void SetUpTrajectoryDots();
  void SetUpBalls();
  void CleanBalls();
  void AddBall();
  void StartTurn();
  void EndTurn();
  void SubscribeToInputManager();
  void UnsubscribeToInputManager();

  void StartFiring(platform::Vector3 startPos);
  void Fire(platform::Vector3 movement);
  void EndFiring(platform::Vector3 movement);
  // A cancelled touch: the preview goes and the launcher waits for a new aim.
  void CancelFiring();
  void SetTrajectoryPoints(platform::Vector3 posStart, platform::Vector2 direction);

  void OnBallHitWall(Ball* ball);

  void SetNRemainingBalls(int count);
  void DisplayNRemainingBalls(bool isShown);
  void DisplayPlayer(bool isShown);
  void SetX2Color();
  void SetDefaultColor();

  // What the tests and the HUD look at.
  const std::vector<platform::Ref<platform::GameObject>>& dots() const { return trajectoryDots; }
  platform::TextMesh* remainingLabel() const { return nRemainingBalls.get(); }
  platform::GameObject* body() const { return mesh.get(); }
  int stoppedBalls() const { return stopedBallsCount; }
  // Listening to the finger right now.
  bool isSubscribed() const;
  bool isVolleyRunning() const { return volleyRunning_; }

 private:
  platform::Routine Volley(platform::Vector3 movement);

  platform::Ref<Ball> ballPrefab;
  platform::Ref<platform::TextMesh> nRemainingBalls;
  platform::Ref<platform::GameObject> mesh;
  float offsetRotation = 10;
  float numberOfDots = 10;
  platform::Ref<platform::GameObject> dotPrefab;
  std::vector<platform::Ref<platform::GameObject>> trajectoryDots;
  int stopedBallsCount = 0;
  platform::Ref<platform::MeshRenderer> renderer;
  float speed_ = 0;
  float spawnFrequency_ = 0.25f;
  float ballScale_ = 1;
  bool volleyRunning_ = false;
};

}  // namespace Corvane::Volleyra
