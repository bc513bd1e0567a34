/*
 * Moves the object between two offsets by tweens that start each other, for as long as the
 * component exists.
 */
#include "story/Shake.h"

#include "platform/tween/transform_tweens.h"

void Shake::Start() {
  // Both targets are measured from this fixed point, so the legs do not drift: x 5 with offsets 1
  // and -1 swings between 6 and 4.
  startPos = transform()->localPosition();
  MA();
}

void Shake::MA() {
  platform::Ref<Shake> self(this);
  platform::DOLocalMove(transform(), startPos + A, Duaration).OnComplete([self] {
    if (Shake* s = self.get()) s->MB();
  });
}

void Shake::MB() {
  platform::Ref<Shake> self(this);
  platform::DOLocalMove(transform(), startPos + B, Duaration).OnComplete([self] {
    if (Shake* s = self.get()) s->MA();
  });
}

const platform::OperationTable* Shake::Operations() const {
  static const platform::OperationTable table{platform::OperationTable::Op("MA", &Shake::MA),
                                              platform::OperationTable::Op("MB", &Shake::MB)};
  return &table;
}
