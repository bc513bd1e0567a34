#pragma once
// The rhinoceros: lands heavily, then charges with its horn in a single blow.
#include "story/HeavyMonster.h"

class Rhinoceros : public platform::ComponentOf<Rhinoceros, HeavyMonster> {
 public:
  const platform::OperationTable* Operations() const override;
};
