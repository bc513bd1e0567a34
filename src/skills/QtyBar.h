#pragma once
// An upgrade's level bar: five marks, the first `Qty` of them lit.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/image.h"

class QtyBar : public platform::ComponentOf<QtyBar> {
 public:
  // One mark per level, set with the scene.
  std::vector<platform::Ref<platform::Image>> img;

  void SetQty(int qty);
  int qty() const { return Qty; }

 private:
  int Qty = 0;
};
