/*
 * Publishes one static table that lets clips call the common operations, SpawShakeCam and
 * Hit1_AnimEvent by name.
 */
#include "story/Rhinoceros.h"

const platform::OperationTable* Rhinoceros::Operations() const {
  using Op = platform::OperationTable;
  static const Op table{MONSTER_COMMON_OPS(Rhinoceros), Op::Op("SpawShakeCam", &Rhinoceros::SpawShakeCam),
                        Op::Op("Hit1_AnimEvent", &Rhinoceros::Hit1_AnimEvent)};
  return &table;
}
