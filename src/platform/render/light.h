#pragma once
// Light: directional (shines along its transform's forward) or point (range in world units).
// `cullingMask` picks the layers it lights, so the board can keep its own lighting.
#include <cstdint>

#include "platform/core/engine.h"

namespace platform {

enum class LightType { Directional, Point };

class Light : public ComponentOf<Light> {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
