#pragma once
// Scene-wide drawing settings of the current engine: the sky (a Sky material: top, horizon and
// bottom colours, sun colour and size), the sun light that places the sun disc, and the ambient
// light, which comes from the sky colours unless an ambient colour is set.
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/material.h"

namespace platform {

class RenderSettings : public EngineService {
 public:
  explicit RenderSettings(Engine&);

  MaterialPtr skybox;       // Sky material; null draws the camera's background colour
  Ref<Light> sun;           // the directional light whose direction and colour the sky's sun uses
  float ambientIntensity = 1.0f;
  bool useAmbientColor = false;
  Color ambientLight{0.4f, 0.4f, 0.45f, 1};

  // The current engine's settings.
  static RenderSettings& Get();
};

}  // namespace platform
