#pragma once
// A label that keeps showing the coin balance (plain number) while it is visible.
#include "platform/core/engine.h"

class CoinBallance : public platform::ComponentOf<CoinBallance> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void UpdateCoinUI();
};
