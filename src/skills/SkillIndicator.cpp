#include "skills/SkillIndicator.h"

#include <cmath>

#include "board/GameManager.h"
#include "board/InputManager.h"
#include "board/Player.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"
#include "skills/Tutorial.h"
#include "story/Character.h"

using Corvane::Volleyra::GameManager;
using Corvane::Volleyra::InputManager;
using Corvane::Volleyra::Player;
using platform::Vector3;

namespace {

GameManager* Board() { return GameManager::Instantiate.get(); }

// Takes the finger from the launcher, and clears the aim it may have started under the same press.
void TakeFingerFromLauncher() {
  // The launcher may be missing; then there is neither a subscription nor an aim to clear.
  Player* launcher = Player::Instantiate.get();
  if (!launcher) return;
  launcher->UnsubscribeToInputManager();
  for (const auto& dot : launcher->dots())
    if (platform::GameObject* d = dot.get()) d->SetActive(false);
}

// The nearest integer, a half going to the even one.
int Nearest(float a) { return static_cast<int>(std::nearbyint(a)); }

}  // namespace

// Integer division gives the middle cell of an odd board: 7 columns give x = 3 and 9 rows give y =
// 4. Without a board the old cell stays.
void SkillIndicator::centre() {
  if (GameManager* gm = Board()) {
    x = gm->numberOfColumn / 2;
    y = gm->numberOfRow / 2;
  }
}

platform::Async SkillIndicator::Init(SkillIndicatorShape shape) {
  if (Tutorial* tutorial = Tutorial::Instantite.get()) tutorial->PlaySkillTutorial();
  Shape = shape;
  // Lets unsubcrible know that the launcher is owed its finger.
  tookFinger_ = true;
  setScale();
  centre();
  subcrible();
  gameObject()->SetActive(true);
  setPosition();
  co_return;
}

platform::Async SkillIndicator::subcrible() {
  TakeFingerFromLauncher();
  platform::Ref<SkillIndicator> self(this);
  co_await platform::Delay(200);
  // Closed (or gone) during the wait: nothing to follow.
  if (!self || !self->gameObject()->activeInHierarchy()) co_return;
  if (!self->isFollowing()) self->follow();  // unless it follows the press that opened it
}

void SkillIndicator::follow() {
  InputManager::SubscribeOnSwipeStarted(this, &SkillIndicator::onmove);
  InputManager::SubscribeOnSwipe(this, &SkillIndicator::onmove);
  InputManager::SubscribeOnSwipeEnded(this, &SkillIndicator::spawSkill);
}

void SkillIndicator::FollowGesture() {
  if (!gameObject()->activeInHierarchy() || isFollowing()) return;
  follow();
  // From this press point the aiming vector snaps to the cell under the finger (start.x 0 cancels
  // the column's offset, start.y 2s the row's), so the highlight rides under it.
  const float s = Board() ? Board()->stepX : 1.0f;
  InputManager::TakeGestureFromUI({0, 2 * s, 0});
}

void SkillIndicator::unsubcrible() {
  // Closed because the game ended (or never opened): the launcher stays off the finger.
  GameManager* gm = Board();
  if (tookFinger_ && gm && gm->IsStarted)
    if (Player* launcher = Player::Instantiate.get()) launcher->SubscribeToInputManager();
  // Cleared so that closing again without a new Init does not subscribe the launcher.
  tookFinger_ = false;
  InputManager::UnsubscribeOnSwipeStarted(this, &SkillIndicator::onmove);
  InputManager::UnsubscribeOnSwipe(this, &SkillIndicator::onmove);
  InputManager::UnsubscribeOnSwipeEnded(this, &SkillIndicator::spawSkill);
}

// Asks the input manager instead of keeping a flag, so the answer cannot drift from the real
// subscription. The const_cast only serves the lookup; nothing is changed.
bool SkillIndicator::isFollowing() const {
  return InputManager::IsSubscribedOnSwipeEnded(const_cast<SkillIndicator*>(this), &SkillIndicator::spawSkill);
}

// The lasers get ten extra cells of length so the highlight runs past the board's edges. With
// stepX 0.5 and 7 columns, a horizontal one is 0.5 * 17 = 8.5 long and 0.5 high; a bomb is 1.5 by
// 1.5.
void SkillIndicator::setScale() {
  GameManager* gm = Board();
  if (!gm) return;
  const float s = gm->stepX;
  const float C = static_cast<float>(gm->numberOfColumn);
  const float R = static_cast<float>(gm->numberOfRow);
  switch (Shape) {
    case SkillIndicatorShape::Horizontal: transform()->SetLocalScale({s * (C + 10), s, 0}); break;
    case SkillIndicatorShape::Verticle: transform()->SetLocalScale({s, s * (R + 10), 0}); break;
    case SkillIndicatorShape::Bomb: transform()->SetLocalScale({3 * s, 3 * s, 0}); break;
  }
}

// Rows count downwards, so y is subtracted. With the container at (-2, 2) and a step of 0.5, cell
// (3, 4) lands at (-2 + 0.5 + 1.5, 2 + 0.5 - 2) = (0, 0.5).
void SkillIndicator::setPosition() {
  GameManager* gm = Board();
  if (!gm || !gm->gridContainer) return;
  const float s = gm->stepX;
  const Vector3 G = gm->gridContainer->transform()->position();
  transform()->SetPosition({G.x + s + s * static_cast<float>(x), G.y + s - s * static_cast<float>(y), G.z});
}

std::map<std::string, int> SkillIndicator::GetModelFromPosition(Vector3 v) const {
  GameManager* gm = Board();
  if (!gm || !gm->gridContainer) return {{"x", x}, {"y", y}};
  const float s = gm->stepX;
  const Vector3 G = gm->gridContainer->transform()->position();
  // The incoming position is negated first. With G.x = -2 and a step of 0.5, v.x = -0.1 gives (0.1
  // + 1.5) / 0.5 = 3.2, so column 3.
  const int column = Nearest((-v.x - (G.x + s)) / s);
  const int row = -Nearest((-v.y - (G.y - s)) / s);
  return {{"x", column}, {"y", row}};
}

void SkillIndicator::onmove(Vector3 pos) {
  // Repeated on every move, so a launcher that was subscribed again, or lit its aim dots, in the
  // meantime is put off once more.
  TakeFingerFromLauncher();
  std::map<std::string, int> m = GetModelFromPosition(pos);
  GameManager* gm = Board();
  // A laser covers a whole row or column, so only one coordinate follows the finger and the other
  // stays in the middle.
  const int midColumn = gm ? gm->numberOfColumn / 2 : x;
  const int midRow = gm ? gm->numberOfRow / 2 : y;
  switch (Shape) {
    case SkillIndicatorShape::Bomb:
      x = m["x"];
      y = m["y"];
      break;
    case SkillIndicatorShape::Verticle:
      x = m["x"];
      y = midRow;
      break;
    case SkillIndicatorShape::Horizontal:
      x = midColumn;
      y = m["y"];
      break;
  }
}

void SkillIndicator::spawSkill(Vector3) {
  if (!gameObject()->activeSelf()) return;
  // Let go over a control (back on the skill bar, say): no drop; the indicator waits on the board.
  if (platform::EventSystem::current().IsPointerOverGameObject()) return;
  const platform::Ref<SuperCell>* pick = Shape == SkillIndicatorShape::Bomb       ? &bomb
                                         : Shape == SkillIndicatorShape::Verticle ? &vLazer
                                                                                  : &hLazer;
  GameManager* gm = Board();
  if (const SuperCell* prefab = pick->get()) {
    setPosition();
    SuperCell* cell = platform::Instantiate(*prefab, transform()->position(), prefab->transform()->rotation());
    platform::GameObject* go = cell->gameObject();
    go->SetName(go->name() + "_" + std::to_string(x));
    go->transform()->SetLocalScale(go->transform()->localScale() * (gm ? gm->stepX : 1.0f));
    cell->ExpOnAwake = true;
    dropped_ = cell;
  } else {
    platform::Debug::LogError("SkillIndicator: no super cell template for this skill");
  }
  if (Character* hero = Character::Instantiate.get()) hero->StartFire(false);
  gameObject()->SetActive(false);
}

void SkillIndicator::Update() {
  // A game that ends while a skill is being placed takes the indicator with it.
  if (GameManager* gm = Board(); gm && !gm->IsStarted) {
    gameObject()->SetActive(false);
    return;
  }
  // The step and board size are read anew each frame, so the highlight follows a change in either.
  setScale();
  setPosition();
}

void SkillIndicator::OnDisable() {
  platform::Debug::Log("OnDisable indicator");
  centre();
  unsubcrible();
}
