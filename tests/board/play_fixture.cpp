/*
 * Builds the real board with a hero and a monster around it and plays it through pointer events
 * and engine steps. The battle objects are made before the board, and the monster's attack and the
 * launcher's end of turn feed two counters. Shooting drags the finger, then steps until the turn
 * counter has moved. Emptying the board and placing items are passed on to shared test helpers.
 */
#include "play_fixture.h"

#include <string>

#include "board/Constants.h"
#include "platform/core/log.h"
#include "pointer_driver.h"
#include "board_items.h"

namespace playtest {

using namespace Corvane::Volleyra;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

void PlayTest::SetUp() {
  EngineTest::SetUp();
  // The battle side the board talks to: the hero and the level's monster.
  Make("Hero")->AddComponent<Character>();
  GameObject* data = Make("DataManager");
  auto* levels = data->AddComponent<DataManager>();
  auto* enemy = Make("Monster")->AddComponent<Enermy>();
  enemy->Health = enemy->MaxHealth = 1000;
  enemy->Attack.Subscribe(this, &PlayTest::OnAttack);
  levels->CurrentEnermy = enemy;
  monster = enemy;

  board = volleyra_app::BuildBoardScene();
  board.player->TurnEnded.Subscribe(this, &PlayTest::OnTurnEnded);
  Step();  // the board controller lays out the grid and the walls
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a half-built
  // board.
  ASSERT_TRUE(board.gameManager->isSetUp());
}

void PlayTest::TearDown() {
  // The monster may already be gone if a test restarted the engine, hence the check.
  if (monster) monster->Attack.Unsubscribe(this, &PlayTest::OnAttack);
  EngineTest::TearDown();
}

void PlayTest::StartNewGame() {
  gm().StartGame();
  // A failed ASSERT here returns from this helper only; the calling test goes on.
  ASSERT_TRUE(WaitForAim());
}

bool PlayTest::WaitForAim(float maxSeconds) {
  return StepUntil([&] { return player().isSubscribed(); }, maxSeconds);
}

Vector2 PlayTest::ScreenOf(Vector3 world) const {
  Vector3 s = board.camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

void PlayTest::Drag(Vector3 aim, int steps, bool release) {
  testsupport::PointerDriver finger(engine());
  const Vector3 from = player().transform()->position();
  finger.Press(ScreenOf(from));
  // The finger moves against the aim: for (0, 2.5) it ends 2.5 below the launcher and the shot
  // goes up. Counting starts at 1 because the press already covers the starting point.
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    finger.MoveTo(ScreenOf(from - aim * f));
  }
  if (release) finger.Release();
}

bool PlayTest::Shoot(Vector3 aim, float maxSeconds) {
  // Read before the drag, so the wait is for this volley's end and not an earlier one. An aim that
  // fires nothing runs into the time-out.
  const int before = turnsEnded;
  Drag(aim);
  return StepUntil([&] { return turnsEnded > before; }, maxSeconds, 0.02f);
}

void PlayTest::ClearBoard() { testsupport::ClearBoard(scene(), gm()); }

GameObject* PlayTest::Place(const GameObject& prefab, int column, int row) {
  return testsupport::PlaceItem(gm(), prefab, column, row);
}

Cell* PlayTest::PlaceBrick(int column, int row, int count, CellType type) {
  return testsupport::PlaceBrick(board, column, row, count, type);
}

float PlayTest::innerLeft() const {
  const auto* w = board.leftWall.get();
  // Centre plus half the width: a wall at -3 that is 1 wide has its inner face at -2.5.
  return w->transform()->position().x + w->size().x * 0.5f;
}
float PlayTest::innerRight() const {
  const auto* w = board.rightWall.get();
  return w->transform()->position().x - w->size().x * 0.5f;
}
float PlayTest::innerTop() const {
  const auto* w = board.topWall.get();
  return w->transform()->position().y - w->size().y * 0.5f;
}

}  // namespace playtest
