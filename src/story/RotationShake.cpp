/*
 * Turns the object back and forth: MA and MB each run one tween through Leg, and its completion
 * calls the other. Disabling does not cut a running leg short; the next call to Leg notices it,
 * restores the recorded scale and ends the chain.
 */
#include "story/RotationShake.h"

#include "platform/tween/transform_tweens.h"

void RotationShake::Awake() {
  _scale = transform()->localScale();
  if (StartOnAwake) Invoke("MA", 0.25f);
}

void RotationShake::OnEnable() { MA(); }

bool RotationShake::Leg(platform::Vector3 to, bool nextIsA) {
  if (!enabled()) {
    transform()->SetLocalScale(_scale);
    return false;
  }
  // The tween can finish after the component is gone, so the callback holds a Ref and tests it.
  platform::Ref<RotationShake> self(this);
  platform::DORotate(transform(), to, Duaration, platform::RotateMode::Fast).OnComplete([self, nextIsA] {
    if (RotationShake* s = self.get()) nextIsA ? s->MA() : s->MB();
  });
  return true;
}

void RotationShake::MA() { Leg(A, false); }
void RotationShake::MB() { Leg(B, true); }

const platform::OperationTable* RotationShake::Operations() const {
  static const platform::OperationTable table{platform::OperationTable::Op("MA", &RotationShake::MA),
                                              platform::OperationTable::Op("MB", &RotationShake::MB)};
  return &table;
}
