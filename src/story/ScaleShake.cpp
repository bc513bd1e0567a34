/*
 * Scales the object to A and B in turn, each finished tween starting the next through MA or MB.
 * The chain ends when Leg finds the component disabled.
 */
#include "story/ScaleShake.h"

#include "platform/tween/transform_tweens.h"

void ScaleShake::Awake() {
  // The value Leg puts back at that point, so the object is not left at A or B.
  _scale = transform()->localScale();
  if (StartOnAwake) Invoke("MA", 0.25f);
}

void ScaleShake::OnEnable() { MA(); }

bool ScaleShake::Leg(platform::Vector3 to, bool nextIsA) {
  if (!enabled()) {
    transform()->SetLocalScale(_scale);
    return false;
  }
  platform::Ref<ScaleShake> self(this);
  platform::DOScale(transform(), to, Duaration).OnComplete([self, nextIsA] {
    if (ScaleShake* s = self.get()) nextIsA ? s->MA() : s->MB();
  });
  return true;
}

void ScaleShake::MA() { Leg(A, false); }
void ScaleShake::MB() { Leg(B, true); }

const platform::OperationTable* ScaleShake::Operations() const {
  static const platform::OperationTable table{platform::OperationTable::Op("MA", &ScaleShake::MA),
                                              platform::OperationTable::Op("MB", &ScaleShake::MB)};
  return &table;
}
