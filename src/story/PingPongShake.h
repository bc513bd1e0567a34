#pragma once
// What RotationShake and ScaleShake share: an endless back-and-forth between A and B, one tween
// per leg. Each enabling starts a chain of legs; a chain stops at a leg boundary where the
// component is found disabled, putting the recorded scale back. `Derived::MoveLeg` names the tween.
#include "platform/core/engine.h"
#include "platform/tween/transform_tweens.h"

template <class Derived>
class PingPongShake : public platform::ComponentOf<Derived> {
 public:
  PingPongShake() = default;
  explicit PingPongShake(bool startOnAwake) : StartOnAwake(startOnAwake) {}

  platform::Vector3 A;
  platform::Vector3 B;
  float Duaration = 1.0f;  // seconds per leg

  void Awake() override {
    _scale = this->transform()->localScale();
    if (StartOnAwake) this->Invoke("MA", 0.25f);
  }
  void OnEnable() override { MA(); }
  void MA() { Leg(A, false); }
  void MB() { Leg(B, true); }

  platform::Vector3 recordedScale() const { return _scale; }

  const platform::OperationTable* Operations() const override {
    static const platform::OperationTable table{platform::OperationTable::Op("MA", &Derived::MA),
                                                platform::OperationTable::Op("MB", &Derived::MB)};
    return &table;
  }

 private:
  bool Leg(platform::Vector3 to, bool nextIsA) {
    if (!this->enabled()) {
      this->transform()->SetLocalScale(_scale);
      return false;
    }
    // The action keeps only the id (a handle's copy is not plain data): small enough to need no
    // memory of its own, however long the pulse runs.
    const platform::ObjectId self = this->id();
    Derived::MoveLeg(this->transform(), to, Duaration).OnComplete([self, nextIsA] {
      if (auto* s = static_cast<Derived*>(platform::ObjectTable::Lookup(self))) nextIsA ? s->MA() : s->MB();
    });
    return true;
  }

  platform::Vector3 _scale = platform::Vector3::one();
  bool StartOnAwake = false;
};
