#pragma once
// Laying out the real board by hand in tests: items placed on grid cells as the line generator
// places them, and an empty board to start from. Header-only: the test folders that use it link
// the board and its scene already, the shared fixtures library does not.
#include "app/scene/board_scene.h"

namespace testsupport {

// A copy of `prefab` on (column, row), scaled by the pitch and listed in the board's items.
inline platform::GameObject* PlaceItem(Corvane::Volleyra::GameManager& gm, const platform::GameObject& prefab,
                                       int column, int row) {
  platform::GameObject* go = platform::Instantiate(prefab, gm.gridContainer->transform());
  go->transform()->SetLocalScale(go->transform()->localScale() * gm.stepX);
  go->transform()->SetLocalPosition(gm.GetPositionFromModel(column, row));
  gm.cells().emplace_back(go);
  return go;
}

// A brick of `type` showing `count`, wired to the board as generated bricks are.
inline Corvane::Volleyra::Cell* PlaceBrick(const volleyra_app::BoardScene& board, int column, int row, int count,
                                           Corvane::Volleyra::CellType type = Corvane::Volleyra::CellType::Square) {
  Corvane::Volleyra::GameManager& gm = *board.gameManager;
  platform::GameObject* go = PlaceItem(gm, *board.brickTemplates[static_cast<int>(type)]->gameObject(), column, row);
  auto* cell = go->GetComponent<Corvane::Volleyra::Cell>();
  cell->SubscribeOnDestroyedByBall(&gm, &Corvane::Volleyra::GameManager::Cell_OnDestroyedByBall);
  cell->_count = count;
  cell->SetCount(count);
  cell->SetColors(gm.cellColors, gm.cellEmissionColors, gm.colorStep);
  return cell;
}

// Removes every item from the board at once.
inline void ClearBoard(platform::Scene& scene, Corvane::Volleyra::GameManager& gm) {
  for (auto& item : gm.cells())
    if (platform::GameObject* go = item.get()) scene.DestroyImmediate(go);
  gm.cells().clear();
}

}  // namespace testsupport
