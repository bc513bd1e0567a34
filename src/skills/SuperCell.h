#pragma once
// The common part of every special brick (horizontal laser, vertical laser, bomb): it decides when
// the cell is set off and tells its behaviour through OnCollision. It leaves the board's item list
// when it is destroyed.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"

enum class SuperCellType : int32_t { HLAZER = 0, VLAZER = 1, BOMB = 2 };

class SuperCell : public platform::ComponentOf<SuperCell> {
 public:
  using CellList = std::vector<platform::Ref<platform::GameObject>>;

  SuperCell() = default;
  SuperCell(const SuperCell& o);

  SuperCellType Type = SuperCellType::HLAZER;
  // Raised with this cell whenever something sets it off; the behaviour fires on it.
  platform::Event<SuperCell*> OnCollision;
  // While true the cell sets itself off every frame (cells dropped by the skill bar).
  bool ExpOnAwake = false;
  // The list this cell removes itself from when destroyed: the board's items, or its own empty list.
  CellList* GlobalCells = &ownCells_;

  // Points GlobalCells at a list owned by `owner`; once the owner is gone the list is left alone.
  void SetGlobalCells(CellList* list, platform::Component* owner);
  // Raises OnCollision if anyone listens.
  void SetOff();

  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(platform::Collision2D& collision) override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  CellList ownCells_;
  platform::Ref<platform::Component> globalCellsOwner_;
  bool external_ = false;
};
