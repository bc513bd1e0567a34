#pragma once
// The skill bar's placement indicator on the board: a translucent highlight with a bright rim,
// hidden until a board skill is pressed, dropping copies of the board's own super cell templates.
#include "platform/core/engine.h"
#include "skills/SkillIndicator.h"

namespace volleyra_app {

struct BoardScene;

// Builds the indicator (hidden) and hands it to the board controller.
SkillIndicator* BuildSkillIndicator(const BoardScene& board);

}  // namespace volleyra_app
