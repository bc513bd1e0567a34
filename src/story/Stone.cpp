/*
 * Adds the death shake and its dust to the operations that clips call by name.
 */
#include "story/Stone.h"

void Stone::DeathShakeCam() {
  // Without a camera manager the shake is skipped, but the dust still plays.
  ShakeCam(CamDeathShakeDuration, CamDeathShakeStrength, static_cast<float>(CamDeathShakeRandomness), 90);
  Play(Dust);
}

const platform::OperationTable* Stone::Operations() const {
  using Op = platform::OperationTable;
  static const Op table{MONSTER_COMMON_OPS(Stone), Op::Op("SpawShakeCam", &Stone::SpawShakeCam),
                        Op::Op("Hit1_AnimEvent", &Stone::Hit1_AnimEvent),
                        Op::Op("DeathShakeCam", &Stone::DeathShakeCam)};
  return &table;
}
