#include "platform/render/light.h"

#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"

namespace platform {

void Light::OnEnable() {
  if (auto* r = RenderRegistry::Of(*this)) RenderRegistry::Add(r->lights, this);
}
void Light::OnDisable() {
  if (auto* r = RenderRegistry::Existing(*this)) RenderRegistry::Remove(r->lights, this);
}

RenderSettings::RenderSettings(Engine&) : skybox(std::make_shared<Material>(ShaderKind::Sky, "Default Sky")) {}

RenderSettings& RenderSettings::Get() { return Engine::Current().Service<RenderSettings>(); }

}  // namespace platform
