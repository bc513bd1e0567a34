#pragma once
// Copies of the effect templates that play once and go (a projectile's impact: particles and an
// AutoDestroy), kept for the next hit instead of being made anew: a copy whose time is up is
// switched off and handed out again, so a steady fight takes nothing from the heap for its hits.
// Only what shows is pooled; the projectiles themselves are made as before.
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"

class EffectPool : public platform::EngineService {
 public:
  explicit EffectPool(platform::Engine&) {}

  // A copy of `effect` at `position` and `rotation`, playing from its start.
  static platform::GameObject* Play(const platform::GameObject& effect, platform::Vector3 position,
                                    platform::Quaternion rotation);
  // Takes back a copy made by Play (false for any other object).
  static bool Return(platform::GameObject& copy);

 private:
  static uint64_t Key(platform::ObjectId id) { return (static_cast<uint64_t>(id.slot) << 32) | id.generation; }
  std::unordered_map<uint64_t, std::vector<platform::Ref<platform::GameObject>>> free_;
  std::unordered_map<uint64_t, uint64_t> sourceOf_;  // copy -> template
};
