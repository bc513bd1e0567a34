/*
 * Runs the launcher's turn from aim to last landing. StartTurn hooks the aiming handlers to the
 * swipe events; EndFiring unhooks them, sets volleyRunning_ and starts the Volley coroutine, which
 * sends the balls at intervals. Each ball's HitFloor event comes back to OnBallHitWall, which
 * counts landings in stopedBallsCount and calls EndTurn once the count equals the size of balls.
 * EndTurn does not hook the handlers up again, so a new StartTurn or SubscribeToInputManager call
 * must come before the next aim.
 */
#include "board/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/GameManager.h"
#include "board/InputManager.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/transform_tweens.h"
#include "screens/UIManager.h"
#include "skills/SkillHud.h"
#include "story/Character.h"
#include "story/DataManager.h"

namespace Corvane::Volleyra {

using platform::Vector2;
using platform::Vector3;

namespace {
void ShowSpeedUpButton(bool shown) {
  if (UIManager* ui = UIManager::Instantiate.get())
    if (auto* btn = ui->SpeedUpBtn.get()) btn->SetActive(shown);
}
}  // namespace

// Call before SetUpTrajectoryDots and SetUpBalls: both copy these templates and make no copies
// while they are unset.
void Player::Wire(Ball* ballTemplate, platform::GameObject* dotTemplate, platform::TextMesh* remainingLabel,
                  platform::GameObject* body, platform::MeshRenderer* bodyRenderer) {
  ballPrefab = ballTemplate;
  dotPrefab = dotTemplate;
  nRemainingBalls = remainingLabel;
  mesh = body;
  renderer = bodyRenderer;
}

void Player::Awake() {
  Instantiate = this;
  BallDamage = 1;
}

void Player::OnDestroy() {
  // The swipe events are static and can outlive this launcher, so its handlers must leave with it.
  UnsubscribeToInputManager();
  // A newer launcher may already have put itself here in Awake, and then it stays registered.
  if (Instantiate.get() == this) Instantiate.Reset();
}

// Rebuilds the dots from scratch. Count and scale are read only here, so call it again after
// changing either.
void Player::SetUpTrajectoryDots() {
  for (auto& d : trajectoryDots)
    if (auto* go = d.get()) platform::Destroy(go);
  trajectoryDots.clear();
  const platform::GameObject* dot = dotPrefab.get();
  if (!dot) return;
  // Fractions are cut off: 10.9 gives 10 dots, and zero or less gives none.
  const int n = static_cast<int>(numberOfDots);
  for (int i = 0; i < n; ++i) {
    platform::GameObject* copy = platform::Instantiate(*dot, Vector3::zero(), platform::Quaternion::identity());
    copy->transform()->SetLocalScale(copy->transform()->localScale() * BallScale());
    copy->SetActive(false);
    trajectoryDots.emplace_back(copy);
  }
}

void Player::SetUpBalls() {
  CleanBalls();
  AddBall();
}

void Player::CleanBalls() {
  for (auto& b : balls)
    if (Ball* ball = b.get()) platform::Destroy(ball->gameObject());
  balls = {};
  stopedBallsCount = 0;
  // A volley cut short by a new game or the main menu is over.
  volleyRunning_ = false;
  // A Volley waiting between two launches would otherwise wake up and carry on through the
  // refilled list.
  StopAllCoroutines();
  if (GameManager* gm = GameManager::Instantiate.get()) gm->ballToAddCount = 0;
}

void Player::AddBall() {
  const Ball* prefab = ballPrefab.get();
  if (!prefab) return;
  Ball* ball = platform::Instantiate(*prefab, transform()->position(), prefab->transform()->rotation());
  if (!ball) return;
  platform::Transform* t = ball->transform();
  t->SetLocalScale(t->localScale() * BallScale());
  // Landings are counted through this event; a ball without it would keep the turn from ending.
  ball->HitFloor.Subscribe(this, &Player::OnBallHitWall);
  // Grown in big steps: the volley gains a ball or more every turn.
  if (balls.size() == balls.capacity()) balls.reserve(std::max<size_t>(256, 2 * balls.size()));
  balls.emplace_back(ball);
}

// The subscription is refused while IsCannotSubc is set or a volley runs, but the label and HUD
// are updated all the same.
void Player::StartTurn() {
  SubscribeToInputManager();
  DisplayNRemainingBalls(true);
  SetNRemainingBalls(static_cast<int>(balls.size()));
  if (UIManager* ui = UIManager::Instantiate.get()) ui->HUDMyTurn();
}

void Player::SubscribeToInputManager() {
  // At most once; and never while balls of a volley are out (the shop and pause screens ask again
  // when they close, also mid-volley), so one release starts one volley.
  if (IsCannotSubc || isSubscribed() || volleyRunning_) return;
  InputManager::SubscribeOnSwipeStarted(this, &Player::StartFiring);
  InputManager::SubscribeOnSwipe(this, &Player::Fire);
  InputManager::SubscribeOnSwipeEnded(this, &Player::EndFiring);
  InputManager::SubscribeOnSwipeCancelled(this, &Player::CancelFiring);
}

// Asking for one handler is enough, as this class adds and removes the four together. The
// const_cast only meets the parameter type.
bool Player::isSubscribed() const {
  return InputManager::IsSubscribedOnSwipeEnded(const_cast<Player*>(this), &Player::EndFiring);
}

void Player::UnsubscribeToInputManager() {
  InputManager::UnsubscribeOnSwipeStarted(this, &Player::StartFiring);
  InputManager::UnsubscribeOnSwipe(this, &Player::Fire);
  InputManager::UnsubscribeOnSwipeEnded(this, &Player::EndFiring);
  InputManager::UnsubscribeOnSwipeCancelled(this, &Player::CancelFiring);
}

// The dots wait stacked on the launcher, not under the finger, until Fire spreads them along the
// aim.
void Player::StartFiring(Vector3 startPos) {
  const Vector3 p = transform()->position();
  for (auto& d : trajectoryDots) {
    if (auto* go = d.get()) {
      go->transform()->SetPosition(p);
      go->SetActive(true);
    }
  }
}

void Player::Fire(Vector3 movement) {
  // With the finger back on the press point there is no direction, so the dots keep their last
  // places.
  if (movement.x == 0 && movement.y == 0 && movement.z == 0) return;
  SetTrajectoryPoints(transform()->position(), Vector2(movement.x, movement.y));
}

// Dot k sits k tenths of the drag away from p. A drag of (3, 4) has length 5, so the first dot
// lands at offset (0.3, 0.4) and the tenth at (3, 4).
void Player::SetTrajectoryPoints(Vector3 p, Vector2 d) {
  const float m = d.magnitude();
  const float theta = std::atan2(d.y, d.x);
  const float c = std::cos(theta), s = std::sin(theta);
  int k = 1;
  for (auto& dot : trajectoryDots) {
    if (auto* go = dot.get()) {
      go->transform()->SetPosition(Vector3(p.x + m * 0.1f * k * c, p.y + m * 0.1f * k * s, 0));
      go->SetActive(true);
      // The angle in radians taken as degrees, as the dot art was made for.
      go->transform()->SetEulerAngles(Vector3(0, 0, theta));
    }
    ++k;
  }
}

void Player::CancelFiring() {
  for (auto& d : trajectoryDots)
    if (auto* go = d.get()) go->SetActive(false);
}

void Player::EndFiring(Vector3 movement) {
  for (auto& d : trajectoryDots)
    if (auto* go = d.get()) go->SetActive(false);
  // Nothing to send (no ball template in the scene): a volley would never end.
  if (volleyRunning_ || balls.empty()) return;
  // Flatter than 90 - offsetRotation from straight up is cancelled; the tolerance keeps an aim of
  // exactly that angle allowed despite rounding.
  const float angle = Vector3::Angle(Vector3(movement.x, movement.y, 0), Vector3::up());
  // With offsetRotation at 10 the limit is 80 degrees: an aim of (1, 1) is 45 and goes, while (1,
  // 0) is 90 and is dropped, as is anything pointing down. The handlers stay hooked up for another
  // try.
  if (angle > 90.0f - offsetRotation + 1e-3f) return;
  UnsubscribeToInputManager();
  ShowSpeedUpButton(true);
  DisplayPlayer(false);
  // Must be zero before the launch, because OnBallHitWall recognises the first landing by it.
  stopedBallsCount = 0;
  volleyRunning_ = true;
  StartCoroutine(Volley(movement));
  if (UIManager* ui = UIManager::Instantiate.get())
    if (auto* hud = ui->SkillHud.get()) hud->IsCanUseSkill = false;
}

platform::Routine Player::Volley(Vector3 movement) {
  // Taken once, because the launcher moves as soon as a ball lands; balls sent later still leave
  // from the same point.
  const Vector3 start = transform()->position();
  // Drag length does not affect the shot: (3, 4) becomes (0.6, 0.8), and the pace comes from
  // Speed() alone.
  const Vector3 dir = Vector3(movement.x, movement.y, 0).normalized();
  // The size is read on each pass, so a ball added during the launching is sent as well.
  for (size_t i = 0; i < balls.size(); ++i) {
    if (Ball* ball = balls[i].get()) {
      platform::Transform* t = ball->transform();
      platform::DOKill(t);  // a gathering move still running would hold the ball back
      t->SetPosition(start);
      ball->Direction(dir);
      ball->Speed(Speed());
      // Arms the landing check: OnBallHitWall ignores balls without this flag.
      ball->IsMoving = true;
      ball->BallDamage = BallDamage;
    }
    // Counts what is left after this launch: five balls show x4 first and x0 last.
    SetNRemainingBalls(static_cast<int>(balls.size()) - static_cast<int>(i) - 1);
    co_await platform::WaitForSeconds(SpawnFrequency());
  }
  co_await platform::WaitForSeconds(2.0f * SpawnFrequency());
  DisplayNRemainingBalls(false);
}

void Player::OnBallHitWall(Ball* ball) {
  // A ball lands once per volley; a second floor contact must not count it again.
  if (!ball || !ball->IsMoving) return;
  ball->IsMoving = false;
  platform::Transform* bt = ball->transform();
  const Vector3 here = transform()->position();
  Vector3 bp = bt->position();
  bt->SetPosition(Vector3(bp.x, here.y, bp.z));
  if (stopedBallsCount == 0) DisplayPlayer(true);
  ++stopedBallsCount;

  // The launcher goes midway between the outermost balls, including those still in flight. Balls
  // at -2, 0 and 4 put it at 1, which is not their average.
  float lo = std::numeric_limits<float>::infinity(), hi = -lo;
  for (auto& b : balls) {
    if (Ball* other = b.get()) {
      float x = other->transform()->position().x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
  // With no live ball lo stays above hi, and the launcher keeps its place.
  if (lo <= hi) transform()->SetPosition(Vector3((lo + hi) * 0.5f, here.y, here.z));

  if (AllBallsStoped()) {
    // Read after the launcher's final move, so the balls gather where the next volley starts.
    // EndTurn does not wait for that one-second move.
    const Vector3 home = transform()->position();
    for (auto& b : balls)
      if (Ball* other = b.get()) platform::DOMove(other->transform(), home, 1.0f);
    EndTurn();
  }
}

void Player::EndTurn() {
  // Cleared before the handlers run, so one that starts the next turn is not refused the input.
  volleyRunning_ = false;
  if (TurnEnded.HasSubscribers()) TurnEnded.Invoke();
  if (DataManager* data = DataManager::Instantiate.get())
    if (Enermy* enemy = data->CurrentEnermy.get())
      if (enemy->Attack.HasSubscribers()) enemy->Attack.Invoke();
  if (Character::Instantiate) Character::Instantiate->StartFire(false);
  // Damage and speed return to normal after the handlers have run, so values set by them are
  // replaced here.
  BallDamage = 1;
  if (GameManager* gm = GameManager::Instantiate.get()) Speed(gm->speed);
  ShowSpeedUpButton(false);
}

void Player::SetNRemainingBalls(int count) {
  if (auto* label = nRemainingBalls.get()) label->SetText("x" + std::to_string(count));
}

void Player::DisplayNRemainingBalls(bool isShown) {
  if (auto* label = nRemainingBalls.get()) label->gameObject()->SetActive(isShown);
}

// Showing the body also restores the default colours, so SetX2Color lasts at most until a volley's
// first landing.
void Player::DisplayPlayer(bool isShown) {
  if (auto* body = mesh.get()) body->SetActive(isShown);
  if (isShown) SetDefaultColor();
}

void Player::SetX2Color() {
  if (auto* r = renderer.get()) {
    auto m = r->material();
    m->EnableKeyword("_EMISSION");
    m->SetColor("_BaseColor", X2BaseColor);
    m->SetColor("_EmissionColor", X2EmissionColor);
  }
}

void Player::SetDefaultColor() {
  if (auto* r = renderer.get()) {
    auto m = r->material();
    m->EnableKeyword("_EMISSION");
    m->SetColor("_BaseColor", BaseColor);
    m->SetColor("_EmissionColor", EmissionColor);
  }
}

}  // namespace Corvane::Volleyra
