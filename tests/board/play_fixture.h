#pragma once
// The real board from the scene builder, headless, fixed seed, with the few battle pieces the board
// talks to (hero, level data with a monster whose Attack is counted). Helpers aim like a finger
// and place bricks where a test needs them.
#include <vector>

#include "app/scene/board_scene.h"
#include "engine_fixture.h"
#include "platform/input/input_simulator.h"
#include "story/Character.h"
#include "story/DataManager.h"
#include "story/Enermy.h"

namespace playtest {

class PlayTest : public testsupport::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  Corvane::Volleyra::GameManager& gm() { return *board.gameManager; }
  Corvane::Volleyra::Player& player() { return *board.player; }

  // StartGame and the first turn's board step, up to the moment the player may aim.
  void StartNewGame();
  // Until the launcher listens to the finger again (its turn began); false on time-out.
  bool WaitForAim(float maxSeconds = 5.0f);

  platform::Vector2 ScreenOf(platform::Vector3 world) const;
  // Press on the launcher and drag so that the aiming vector (press point minus finger) is `aim`.
  // `release` false keeps the finger down at the end.
  void Drag(platform::Vector3 aim, int steps = 6, bool release = true);
  // Drag and release, then step until the volley has ended (TurnEnded); false on time-out.
  bool Shoot(platform::Vector3 aim, float maxSeconds = 60.0f);

  // Removes every board item at once.
  void ClearBoard();
  // A brick of the given shape at (column, row) of the grid with `count` hits left.
  Corvane::Volleyra::Cell* PlaceBrick(int column, int row, int count,
                                      Corvane::Volleyra::CellType type = Corvane::Volleyra::CellType::Square);
  // A pickup copied from its template at (column, row), subscribed like the line generator does.
  template <class T>
  T* PlacePickup(const platform::Ref<T>& prefab, int column, int row);

  // World x of the inner faces of the side walls, and y of the top wall's lower face.
  float innerLeft() const;
  float innerRight() const;
  float innerTop() const;
  float launcherY() const { return board.player->transform()->position().y; }

  volleyra_app::BoardScene board;
  platform::Ref<Enermy> monster;
  int attacks = 0;
  int turnsEnded = 0;
  std::vector<float> releaseTimes;  // game time each ball left the launcher

 private:
  platform::GameObject* Place(const platform::GameObject& prefab, int column, int row);
  void OnAttack() { ++attacks; }
  void OnTurnEnded() { ++turnsEnded; }
};

template <class T>
T* PlayTest::PlacePickup(const platform::Ref<T>& prefab, int column, int row) {
  platform::GameObject* go = Place(*prefab->gameObject(), column, row);
  T* pickup = go->GetComponent<T>();
  if constexpr (std::is_same_v<T, Corvane::Volleyra::AddBall>)
    pickup->OnCollision.Subscribe(&gm(), &Corvane::Volleyra::GameManager::AddBall_OnCollision);
  else if constexpr (std::is_same_v<T, Corvane::Volleyra::AddCoin>)
    pickup->OnCollision.Subscribe(&gm(), &Corvane::Volleyra::GameManager::AddCoin_OnCollision);
  else if constexpr (std::is_same_v<T, Corvane::Volleyra::X2Damage>)
    pickup->OnCollision.Subscribe(&gm(), &Corvane::Volleyra::GameManager::X2Damage_OnCollision);
  else if constexpr (std::is_same_v<T, Corvane::Volleyra::GridUp>)
    pickup->OnCollision.Subscribe(&gm(), &Corvane::Volleyra::GameManager::GridUp_OnCollision);
  return pickup;
}

}  // namespace playtest
