#include "story/Enermy.h"
// The enemy's reactions live in the monster behaviours; this core only carries the shared state.
