#pragma once
// The procedural art of the battle: hero, the five monsters, battle sets, skies, torches and the
// effects, built as templates (or, for the hero, a live object) from primitives. Each builder wires
// the gameplay component's fields to the parts it made.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "story/Character.h"
#include "story/Enermy.h"
#include "story/LevelData.h"
#include "story/Scene.h"

namespace storyart {

// Effects shared by builders.
platform::GameObject* ImpactTemplate(const std::string& name, platform::Color color, float scale = 1.0f);
// A hit effect (root system plus one child) tinted by its custom-data gradient.
platform::ParticleSystem* HitEffectTemplate(const std::string& name, platform::Color core);

// The hero, live, at `position` facing `yaw` degrees. Its projectile template is made too.
Character* BuildHero(platform::Transform* parent, platform::Vector3 position, float yaw, const LevelData& data);

// A monster template by roster name, facing `yaw`; its colour lists come from the level data.
Enermy* BuildMonster(const std::string& name, float yaw, const LevelData& data, platform::Vector3 viewOffset);

// A battle set template for one colour theme, placed at `origin`.
::Scene* BuildBattleSet(int index, const BattleTheme& theme, platform::Vector3 origin);

// The sky material of a theme.
platform::MaterialPtr BuildSky(const BattleTheme& theme);

}  // namespace storyart
