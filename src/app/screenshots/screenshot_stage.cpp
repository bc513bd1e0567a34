/*
 * Brings a running fight to a chosen scene so that a picture can be taken of it.
 * PlayScreenshotStage steps the game until six turns are over, then either hands over to
 * PlayContinued or has Filler add the kinds of pieces the board lacks. Filler puts new pieces into
 * the game manager's own cell list and connects them to the manager, so they take part in the
 * fight. The break and laser stages then set off their effect and stop a few frames later.
 */
#include "screenshot_stage.h"

#include <cmath>
#include <set>
#include <utility>

#include "board/AddBall.h"
#include "board/AddCoin.h"
#include "board/Cell.h"
#include "board/GameManager.h"
#include "board/GameConfig.h"
#include "board/GridUp.h"
#include "board/Utils.h"
#include "board/X2Damage.h"
#include "board/Player.h"
#include "skills/SuperCell.h"

namespace volleyra_app {

using namespace Corvane::Volleyra;
using platform::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// ScreenshotStageNames spells this list out by hand, so a new stage needs an entry in both.
const char* const kStages[] = {"board", "break", "laser", "continued"};

// BeforeFrame comes ahead of each engine frame, the same order GameSession::Step keeps.
void Frames(platform::Engine& engine, GameScene& game, int n) {
  for (int i = 0; i < n; ++i) {
    game.BeforeFrame();
    engine.Frame(kFrame);
  }
}

// Looks for an active object whose name begins with the prefix, so a copy whose name only adds a
// suffix still counts. Inactive objects are passed over.
bool Named(GameManager& gm, const std::string& prefix) {
  for (auto& r : gm.cells())
    if (GameObject* go = r.get(); go && go->activeSelf() && go->name().rfind(prefix, 0) == 0) return true;
  return false;
}

// Fills free cells of the upper rows with whatever kind the board still lacks.
class Filler {
 public:
  explicit Filler(GameManager& gm) : gm_(gm) {
    for (auto& r : gm.cells()) {
      GameObject* go = r.get();
      if (!go) continue;
      const platform::Vector3 p = go->transform()->localPosition();
      // Turns a local position back into a grid place: x at 3 steps and y at -2 steps give column
      // 2, row 2. Rounding absorbs small float errors that a plain cast would cut down to the
      // neighbouring place. This has to stay the inverse of GetPositionFromModel, or Place would
      // stack pieces on each other.
      used_.insert({static_cast<int>(std::lround(p.x / gm.stepX - 1)), static_cast<int>(std::lround(-p.y / gm.stepX))});
    }
  }

  explicit Filler(GameManager& gm, int lastRow) : Filler(gm) { lastRow_ = lastRow; }

  GameObject* Place(const GameObject& prefab) {
    for (int row = 1; row <= lastRow_; ++row)
      for (int column = 0; column < gm_.numberOfColumn; ++column) {
        // The insert both asks and claims: it fails for a taken place and marks a free one in the
        // same step, so no two calls get the same place.
        if (!used_.insert({column, row}).second) continue;
        GameObject* go = platform::Instantiate(prefab, gm_.gridContainer->transform());
        go->transform()->SetLocalScale(go->transform()->localScale() * gm_.stepX);
        go->transform()->SetLocalPosition(gm_.GetPositionFromModel(column, row));
        gm_.cells().emplace_back(go);
        return go;
      }
    return nullptr;
  }

  void Brick(const Cell& prefab, int count) {
    GameObject* go = Place(*prefab.gameObject());
    // On a full board the brick is simply left out; PlayContinued relies on this.
    if (!go) return;
    Cell* cell = go->GetComponent<Cell>();
    cell->SubscribeOnDestroyedByBall(&gm_, &GameManager::Cell_OnDestroyedByBall);
    cell->_count = count;
    cell->SetCount(count);
    cell->SetColors(gm_.cellColors, gm_.cellEmissionColors, gm_.colorStep);
  }

  SuperCell* Super(const SuperCell& prefab) {
    GameObject* go = Place(*prefab.gameObject());
    if (!go) return nullptr;
    auto* cell = go->GetComponent<SuperCell>();
    cell->SetGlobalCells(&gm_.cells(), &gm_);
    return cell;
  }

 private:
  GameManager& gm_;
  std::set<std::pair<int, int>> used_;
  // Reads gm_, which is declared first and so is already bound. The two-argument constructor
  // replaces this value after delegating.
  int lastRow_ = gm_.numberOfRow - 3;
};

// A board filled down to the loss line, lost, and continued: the player's board after the lift.
bool PlayContinued(platform::Engine& engine, GameScene& game, GameManager& gm, std::string& error) {
  Filler fill(gm, gm.numberOfRow - 1);
  // Rows 1 to numberOfRow - 1 have fewer places than the loop has rounds, so the board fills up
  // and the surplus calls do nothing. The counts stay within 5 to 44: they start 5, 12, 19, and i
  // = 6 gives 5 + 42 % 40 = 7.
  for (int i = 0; i < gm.numberOfRow * gm.numberOfColumn; ++i) fill.Brick(*gm.cellPrefabs[0], 5 + (i * 7) % 40);
  // A board is lost after the volley that brought it down: the launcher has let go of the finger.
  if (Player* p = Player::Instantiate.get()) p->UnsubscribeToInputManager();
  gm.GameOver();
  Frames(engine, game, 60);
  // The price has to be in the purse before the button is pressed, whatever the player held.
  Utils::AddCoins(GameConfig::instance ? GameConfig::instance->continueCost : 0);
  gm.OnContinueButtonClicked();
  // The lift takes a second; 1.1 s after the continue the launcher has its turn, which the
  // picture shows before the bot's first drag.
  Frames(engine, game, 68);
  if (!gm.IsStarted) {
    error = "the continue did not resume the fight";
    return false;
  }
  return true;
}

}  // namespace

bool IsScreenshotStage(const std::string& name) {
  for (const char* s : kStages)
    if (name == s) return true;
  return false;
}

std::string ScreenshotStageNames() { return "board, break, laser, continued"; }

bool PlayScreenshotStage(platform::Engine& engine, GameScene& game, const std::string& stage, std::string& error) {
  // Six turns of the bot's play, up to the moment the launcher listens again.
  for (int i = 0; i < 60 * 600; ++i) {
    // The loop's limit of 36000 frames is ten minutes of game time; it ends the wait when a fight
    // neither finishes nor gets to its sixth turn.
    Frames(engine, game, 1);
    Player* p = Player::Instantiate.get();
    if (game.turnsEnded() >= 6 && p && p->isSubscribed()) break;
    if (game.finished()) {
      error = "the fight ended after " + std::to_string(game.turnsEnded()) + " turns, before the stage";
      return false;
    }
  }
  GameManager* gm = GameManager::Instantiate.get();
  if (!gm || game.turnsEnded() < 6) {
    error = "the board did not reach turn 6";
    return false;
  }
  if (stage == "continued") return PlayContinued(engine, game, *gm, error);
  // Every kind of piece, and numbers across the colour ramp up to the glowing ones.
  Filler fill(*gm);
  // The difference of addresses is the prefab's index, so the counts go 3, 12, 21 and on by kind.
  // prefab must stay a reference, because the address of a copy would give no index.
  for (auto& prefab : gm->cellPrefabs)
    if (prefab && !Named(*gm, prefab->gameObject()->name())) fill.Brick(*prefab, 3 + 9 * static_cast<int>(&prefab - &gm->cellPrefabs[0]));
  for (int count : {6, 14, 22, 34}) fill.Brick(*gm->cellPrefabs[0], count);
  for (auto& prefab : gm->superCellPrefabs)
    if (prefab && !Named(*gm, prefab->gameObject()->name())) fill.Super(*prefab);
  // The component type is taken from the prefab pointer, so one lambda serves all four pickups.
  // Each needs its handler subscribed here, or its collision would not reach the game manager.
  auto pickup = [&](auto& prefab, auto handler) {
    if (!prefab || Named(*gm, prefab->gameObject()->name())) return;
    if (GameObject* go = fill.Place(*prefab->gameObject()))
      go->GetComponent<std::remove_reference_t<decltype(*prefab)>>()->OnCollision.Subscribe(gm, handler);
  };
  pickup(gm->addBallPrefab, &GameManager::AddBall_OnCollision);
  pickup(gm->addCoinPrefab, &GameManager::AddCoin_OnCollision);
  pickup(gm->x2DamagePrefab, &GameManager::X2Damage_OnCollision);
  pickup(gm->gridUpPrefab, &GameManager::GridUp_OnCollision);
  Frames(engine, game, 20);  // the coin spins, the pieces settle

  if (stage == "break") {
    int broken = 0;
    // Walks a copy of the list, so the loop holds even if destroying a brick changes gm->cells().
    for (auto& r : std::vector<platform::Ref<GameObject>>(gm->cells()))
      if (Cell* c = r ? r->GetComponent<Cell>() : nullptr; c && broken < 2) {
        c->ImmediateDestruction();
        ++broken;
      }
    Frames(engine, game, 3);
  } else if (stage == "laser") {
    SuperCell* laser = nullptr;
    // With several such lasers on the board, the last one in the list is fired.
    for (auto& r : gm->cells())
      if (auto* s = r ? r->GetComponent<SuperCell>() : nullptr; s && s->Type == SuperCellType::HLAZER) laser = s;
    if (!laser) {
      error = "no laser on the board";
      return false;
    }
    laser->SetOff();
    Frames(engine, game, 9);
  }
  return true;
}

}  // namespace volleyra_app
