#pragma once
// The story's pictures, painted in code: one square picture per page.
#include <memory>

#include "platform/render/texture.h"

namespace volleyra_app {

enum class StoryPicture { Peace, Invasion, Hero, Battle, Dawn };
inline constexpr int kStoryPictureSize = 320;

std::shared_ptr<platform::Texture2D> PaintStoryPicture(StoryPicture picture);

}  // namespace volleyra_app
