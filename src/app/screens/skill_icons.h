#pragma once
// Icons of the shop and the skill bar, painted at start-up to match the board's own pieces: the
// green extra-ball ring, the gold coin, the orange x2 disc, the blue grid-up arrow, the cyan laser
// cells with their beams, the dark bomb with its glowing fuse, and the tutorial's pointing hand.
#include <memory>

#include "platform/render/texture.h"

namespace volleyra_app {

enum class SkillIcon { AddBall, AddCoin, X2Damage, GridUp, HLazer, VLazer, Bomb, Hand };

// A square picture `size` pixels wide, cached per kind and size.
std::shared_ptr<platform::Texture2D> MakeSkillIcon(SkillIcon icon, int size = 128);

}  // namespace volleyra_app
