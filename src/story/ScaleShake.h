#pragma once
// An endless back-and-forth of the local scale between A and B. Each enabling starts a chain of
// legs; a chain stops at a leg boundary where the component is found disabled, putting the
// recorded scale back.
#include "platform/core/engine.h"

class ScaleShake : public platform::ComponentOf<ScaleShake> {
 public:
  ScaleShake() = default;
  explicit ScaleShake(bool startOnAwake) : StartOnAwake(startOnAwake) {}

  platform::Vector3 A;
  platform::Vector3 B;
  float Duaration = 1.0f;  // seconds per leg

  void Awake() override;
  void OnEnable() override;
  void MA();
  void MB();

  platform::Vector3 recordedScale() const { return _scale; }

  const platform::OperationTable* Operations() const override;

 private:
  bool Leg(platform::Vector3 to, bool nextIsA);
  platform::Vector3 _scale = platform::Vector3::one();
  bool StartOnAwake = false;
};
