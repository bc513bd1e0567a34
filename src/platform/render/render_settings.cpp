/*
 * Builds the drawing settings with a default sky material and finds those of the current engine.
 */
#include "platform/render/render_settings.h"

namespace platform {

RenderSettings::RenderSettings(Engine&) : skybox(std::make_shared<Material>(ShaderKind::Sky, "Default Sky")) {}

RenderSettings& RenderSettings::Get() { return Engine::Current().Service<RenderSettings>(); }

}  // namespace platform
