#pragma once
// An endless back-and-forth of the local position between two offsets from where it started.
#include "platform/core/engine.h"

class Shake : public platform::ComponentOf<Shake> {
 public:
  platform::Vector3 A;
  platform::Vector3 B;
  float Duaration = 1.0f;  // seconds per leg

  void Start() override;
  void MA();
  void MB();

  const platform::OperationTable* Operations() const override;

 private:
  platform::Vector3 startPos;
};
